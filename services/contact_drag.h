// Items that a contact takes: a contact handler accepts them (isStop) or sends
// them home (isDone and isStop true, box trigger off), and the glide home
// switches the trigger on again. One let go where nothing took it goes home
// the same way: left lying about it could end under the banner, where no
// finger reaches it, and a level waiting for it could never go on. A class made with a held order (the supermarket's
// groceries: 13) also sets that draw order while held and restores `order` on
// release and at home; the others leave the draw order alone.
#pragma once

#include "platform/members.h"
#include "services/drag_item.h"

namespace yt {

class ContactDrag : public DragItem {
    YT_CLASS(ContactDrag, DragItem)
public:
    YT_FIELD(bool, isStop);       // accepted by a contact: drags do not move it
    YT_FIELD(bool, spriteCheck);  // with a held order: while true, press and release leave the draw order alone
    YT_FIELD(int, order);         // with a held order: the draw order to restore
    YT_FIELD(Vec3, startPos);     // home, stored at press
    YT_FIELD(bool, isDone);       // gliding home

    static constexpr float kSpeed = 10;  // units a second, gliding home

    explicit ContactDrag(int heldOrder = 0) : heldOrder_(heldOrder) {}

    void onPress() override;
    void onDrag() override;
    void onRelease() override;
    void onFrame(float dt) override;

protected:
    // Home, as a "black" catch area sends it, unless a contact took it (isStop,
    // or its box trigger switched off); true when it was sent.
    bool homeUnlessTaken();

private:
    int heldOrder_;  // 0: the draw order is left alone
};

}  // namespace yt
