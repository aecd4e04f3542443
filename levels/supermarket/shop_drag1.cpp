#include "levels/supermarket/shop_drag1.h"

#include "levels/supermarket/level1_manager.h"

namespace yt {

void ShopDrag1::onPress() {
    startPos = self()->position();
    notePress();
    hand().ShowHand();
    hand().handPos();
}

void ShopDrag1::onRelease() {
    resumeAnimation();
    if (!sendToHandIfTapped()) homeUnlessTaken();
}

// The card machine at the checkout pays; anywhere "black" sends it back.
// Both rows need the machine's own name.
void ShopDrag1::onContact(SceneObject& other) {
    if (self()->name() != "cardMachine") return;
    if (other.tag() == "cash") {
        hand().HideHand();
        self()->trigger()->disable();
        Level1Manager& manager = *Level1Manager::Instance();
        manager.CahsCheck();
        hand().ShowHand();
        manager.card2->show();
        manager.card1->hide();
    }
    if (other.tag() == "black") {
        isDone = true;
        isStop = true;
        self()->trigger()->disable();
    }
}

YT_COMPONENT(ShopDrag1);

}  // namespace yt
