// What the draggable items of every level share: the centre jumping under the
// pointer, the item's own animation held still while it is carried, and the
// straight glide home at a constant speed.
//
// The mechanics, each a base class that knows no level:
//  - GlideDrag (the burger's ItemDrag): lifts itself to draw order 100 while
//    held, glides home on release at 7 units a second; a contact handler
//    accepts it with workEnd.
//  - ContactDrag (the supermarket's ShopDrag, the nuggets' nugDrag, the
//    lunchbox's tiffenDrag): a contact handler accepts it (isStop) or sends
//    it home at 10 units a second; let go where nothing took it, it goes home
//    the same way. ShopDrag also sets draw order 13 while held.
//  - FollowDrag (the wardrobe's DressUpMove): follows the pointer from the
//    moment it is shown, until one release on it.
// The registered classes, with their contact tables of tags and names, live
// in the levels' folders.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/scene_object.h"

namespace yt {

class DragItem : public Component {
public:
    bool takesPresses() const override { return true; }

protected:
    void followPointer();    // world x and y to the pointer's, z kept
    void holdAnimation();    // clip stopped, state machine off
    void resumeAnimation();  // clip played from its start, state machine on
    // Moves towards `home` by at most speed x dt; true once there.
    bool glideHome(Vec3 home, float speed, float dt);
    void setOrderIfSprite(int order);  // items without a sprite have no draw order
};

}  // namespace yt
