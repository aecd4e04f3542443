// A dress-up accessory that follows the pointer from the moment it is shown,
// without being pressed, until the first release on it; then it stays.
#pragma once

#include "services/drag_item.h"

namespace yt {

class DressUpMove : public DragItem {
public:
    bool isStop = false;  // set in scenes, used by nothing
    bool isDone = false;  // put down: no longer follows
    Vec3 startPos;        // set in scenes, used by nothing
    Color cl;             // set in scenes, used by nothing

    static Ref<DressUpMove> Instance() { return instance; }

    void onStart() override;
    void onFrame(float dt) override;
    void onRelease() override { isDone = true; }
    void onContact(SceneObject&) override {}  // the wardrobe's table
    static void describe(ClassBuilder<DressUpMove>& c);

private:
    inline static Ref<DressUpMove> instance;
};

}  // namespace yt
