// Items that stay where they are let go: only a contact handler sends them
// home (isDone and isStop true, box trigger off), and the glide home switches
// the trigger on again. ShopDrag (supermarket) also sets a draw order while
// held; nugDrag (nuggets) and tiffenDrag (lunchbox) leave it alone.
#pragma once

#include "services/drag_item.h"

namespace yt {

class ContactDrag : public DragItem {
public:
    bool isStop = false;       // accepted by a contact: drags do not move it
    bool spriteCheck = false;  // ShopDrag: while true, press and release leave the draw order alone
    int order = 0;             // ShopDrag: draw order to restore
    Vec3 startPos;             // home, stored at press
    bool isDone = false;       // gliding home

    static constexpr float kSpeed = 10;  // units a second, gliding home

    void onPress() override;
    void onDrag() override;
    void onRelease() override;
    void onFrame(float dt) override;

    template <class T>
    static void describeFields(ClassBuilder<T>& c) {
        c.field("isStop", &ContactDrag::isStop)
            .field("spriteCheck", &ContactDrag::spriteCheck)
            .field("order", &ContactDrag::order)
            .field("startPos", &ContactDrag::startPos)
            .field("isDone", &ContactDrag::isDone);
    }

protected:
    virtual void arrived();
};

class ShopDrag : public ContactDrag {
public:
    static constexpr int kHeldOrder = 13;

    static Ref<ShopDrag> Instance() { return instance; }

    void onStart() override { instance = this; }
    void onPress() override;
    void onRelease() override;
    void onContact(SceneObject&) override {}  // the supermarket's table
    static void describe(ClassBuilder<ShopDrag>& c);

protected:
    void arrived() override;

private:
    inline static Ref<ShopDrag> instance;
};

class nugDrag : public ContactDrag {
public:
    static Ref<nugDrag> Instance() { return instance; }
    void onStart() override { instance = this; }
    void onContact(SceneObject&) override {}  // the nuggets kitchen's table
    static void describe(ClassBuilder<nugDrag>& c);

private:
    inline static Ref<nugDrag> instance;
};

class tiffenDrag : public ContactDrag {
public:
    static Ref<tiffenDrag> Instance() { return instance; }
    void onStart() override { instance = this; }
    void onContact(SceneObject&) override {}  // the lunchbox's table
    static void describe(ClassBuilder<tiffenDrag>& c);

private:
    inline static Ref<tiffenDrag> instance;
};

}  // namespace yt
