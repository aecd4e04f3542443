#include "levels/nuggets/nug_drag.h"

#include "platform/content.h"

namespace yt {

// The kitchen's table comes with its level.
void nugDrag::onContact(SceneObject&) {}

YT_COMPONENT(nugDrag);

}  // namespace yt
