// A kitchen item that is drawn above the scene while held and glides home
// when let go (burger kitchen).
#pragma once

#include "services/drag_item.h"

namespace yt {

class ItemDrag : public DragItem {
public:
    bool isStop = false;   // set in the scene: drags do not move it
    int order = 0;         // draw order to restore at home, stored at press (unless caught gliding)
    bool isDone = false;   // gliding home
    Vec3 startPos;         // home, stored at press
    Color cl;              // set in scenes, used by nothing
    bool workEnd = false;  // the drop was accepted: drags are ignored entirely

    static constexpr int kHeldOrder = 100;
    static constexpr float kSpeed = 7;  // units a second, gliding home

    static Ref<ItemDrag> Instance() { return instance; }

    void onStart() override;
    void onPress() override;
    void onDrag() override;
    void onRelease() override;
    void onFrame(float dt) override;
    void onContact(SceneObject&) override {}  // the burger kitchen's table

    template <class T>
    static void describeFields(ClassBuilder<T>& c) {
        c.field("isStop", &ItemDrag::isStop)
            .field("order", &ItemDrag::order)
            .field("isDone", &ItemDrag::isDone)
            .field("startPos", &ItemDrag::startPos)
            .field("cl", &ItemDrag::cl)
            .field("workEnd", &ItemDrag::workEnd);
    }
    static void describe(ClassBuilder<ItemDrag>& c);

private:
    inline static Ref<ItemDrag> instance;
};

}  // namespace yt
