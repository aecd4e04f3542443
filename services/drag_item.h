// What the draggable items of every level share: the centre jumping under the
// pointer, the item's own animation held still while it is carried, and the
// straight glide home at a constant speed.
//
// The classes (one scene role each):
//  - ItemDrag: lifts itself to draw order 100 while held, glides home on
//    release at 7 units a second; a contact handler accepts it with workEnd.
//  - ShopDrag, nugDrag, tiffenDrag (ContactDrag): stay where they are let go;
//    only a contact handler sends them home, at 10 units a second, and isStop
//    accepts them. ShopDrag also sets draw order 13 while held.
//  - DressUpMove: follows the pointer from the moment it is shown, until one
//    release on it.
// The contact handlers, with their tables of tags and names, belong to the
// levels: each class leaves onContact for its level to fill.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/scene_object.h"

namespace yt {

class DragItem : public Component {
protected:
    void followPointer();    // world x and y to the pointer's, z kept
    void holdAnimation();    // clip stopped, state machine off
    void resumeAnimation();  // clip played from its start, state machine on
    // Moves towards `home` by at most speed x dt; true once there.
    bool glideHome(Vec3 home, float speed, float dt);
    void setOrderIfSprite(int order);  // items without a sprite have no draw order
};

}  // namespace yt
