// The card machine: dragged from where it pops up to the checkout. It moves
// like a grocery but leaves its draw order alone; pressing it points the hint
// hand at the checkout, and letting go leaves the hand there. Only the object
// named "cardMachine" answers contacts.
#pragma once

#include "platform/members.h"
#include "services/contact_drag.h"

namespace yt {

class ShopDrag1 : public ContactDrag {
    YT_CLASS(ShopDrag1, ContactDrag)
public:
    YT_FIELD(bool, workingEnd);  // set in scenes, read by nothing

    static Ref<ShopDrag1> Instance() { return instance; }
    void onStart() override { instance = this; }
    void onPress() override;
    void onRelease() override;
    void onContact(SceneObject& other) override;

private:
    inline static Ref<ShopDrag1> instance;
};

}  // namespace yt
