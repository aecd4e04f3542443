#include "levels/dressup/dress_up_move.h"

#include "platform/content.h"

namespace yt {

// The wardrobe's table comes with its level.
void DressUpMove::onContact(SceneObject&) {}

YT_COMPONENT(DressUpMove);

}  // namespace yt
