// A dress-up accessory that follows the pointer from the moment it is shown,
// without being pressed, until the first release on it; then it stays. Its
// level gives it its contact table (levels/dressup). Tapping to play, the
// press that showed it is noted, and a level that hears the tap's release
// sends it to the hand (sendToHandIfTapped); untaken there it hides.
#pragma once

#include "platform/members.h"
#include "services/drag_item.h"

namespace yt {

class FollowDrag : public DragItem {
    YT_CLASS(FollowDrag, DragItem)
public:
    YT_FIELD(bool, isStop);    // set in scenes, used by nothing
    YT_FIELD(bool, isDone);    // put down: no longer follows
    YT_FIELD(Vec3, startPos);  // set in scenes, used by nothing
    YT_FIELD(Color, cl);       // set in scenes, used by nothing

    void onStart() override;
    void onFrame(float dt) override;
    void onRelease() override { isDone = true; }
};

}  // namespace yt
