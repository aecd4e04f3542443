// A kitchen item that is drawn above the scene while held and glides home
// when let go: the mechanics of the burger kitchen's draggables. Its level
// gives it its contact table (levels/burger).
#pragma once

#include "platform/members.h"
#include "services/drag_item.h"

namespace yt {

class GlideDrag : public DragItem {
    YT_CLASS(GlideDrag, DragItem)
public:
    YT_FIELD(bool, isStop);    // set in the scene: drags do not move it
    YT_FIELD(int, order);      // draw order to restore at home, stored at press (unless caught gliding)
    YT_FIELD(bool, isDone);    // gliding home
    YT_FIELD(Vec3, startPos);  // home, stored at press
    YT_FIELD(Color, cl);       // set in scenes, used by nothing
    YT_FIELD(bool, workEnd);   // the drop was accepted: drags are ignored entirely

    static constexpr int kHeldOrder = 100;
    static constexpr float kSpeed = 7;  // units a second, gliding home

    void onPress() override;
    void onDrag() override;
    void onRelease() override;
    void onFrame(float dt) override;
};

}  // namespace yt
