#include "levels/supermarket/shop_drag.h"

#include "platform/content.h"

namespace yt {

// The supermarket's table comes with its level.
void ShopDrag::onContact(SceneObject&) {}

YT_COMPONENT(ShopDrag);

}  // namespace yt
