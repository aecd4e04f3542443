#include "services/contact_drag.h"

#include "platform/content.h"
#include "platform/display.h"
#include "services/hand.h"

namespace yt {

void ContactDrag::onPress() {
    Hand::Instance()->ShowHand();
    startPos = self()->position();
}

void ContactDrag::onDrag() {
    if (isStop) return;
    followPointer();
    holdAnimation();
}

void ContactDrag::onRelease() {  // no glide: it stays where it was let go
    Hand::Instance()->HideHand();
    resumeAnimation();
}

void ContactDrag::onFrame(float dt) {
    if (isDone && glideHome(startPos, kSpeed, dt)) arrived();
}

void ContactDrag::arrived() {
    self()->trigger()->enable();
    isDone = false;
    isStop = false;
}

// A fixed 13 while held, not the order it had before; so after a glide home it
// takes 13, or 0 if it was only ever pressed with spriteCheck on.
void ShopDrag::onPress() {
    if (!spriteCheck) {
        setOrderIfSprite(kHeldOrder);
        order = kHeldOrder;
    }
    ContactDrag::onPress();
}

void ShopDrag::onRelease() {
    Hand::Instance()->HideHand();
    if (!spriteCheck) setOrderIfSprite(order);
    resumeAnimation();
}

void ShopDrag::arrived() {
    setOrderIfSprite(order);
    ContactDrag::arrived();
}

void ShopDrag::describe(ClassBuilder<ShopDrag>& c) { describeFields(c); }
void nugDrag::describe(ClassBuilder<nugDrag>& c) { describeFields(c); }
void tiffenDrag::describe(ClassBuilder<tiffenDrag>& c) { describeFields(c); }

YT_COMPONENT(ShopDrag);
YT_COMPONENT(nugDrag);
YT_COMPONENT(tiffenDrag);

}  // namespace yt
