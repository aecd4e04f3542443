// A grocery on the supermarket's shelves: dragged into the trolley, drawn at
// order 13 while held. Its contact table says what the trolley and the areas
// that send things back do with it.
#pragma once

#include "platform/members.h"
#include "platform/sequence.h"
#include "services/contact_drag.h"

namespace yt {

class ShopDrag : public ContactDrag {
    YT_CLASS(ShopDrag, ContactDrag)
public:
    static constexpr int kHeldOrder = 13;
    ShopDrag() : ContactDrag(kHeldOrder) {}

    static Ref<ShopDrag> Instance() { return instance; }
    void onStart() override { instance = this; }
    void onContact(SceneObject& other) override;
    YT_SEQUENCE(destroyOf);  // the collected grocery goes a second later

private:
    inline static Ref<ShopDrag> instance;
};

}  // namespace yt
