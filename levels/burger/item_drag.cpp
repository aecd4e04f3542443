#include "levels/burger/item_drag.h"

#include "platform/content.h"

namespace yt {

// The kitchen's table comes with its level.
void ItemDrag::onContact(SceneObject&) {}

YT_COMPONENT(ItemDrag);

}  // namespace yt
