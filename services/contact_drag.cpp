#include "services/contact_drag.h"

#include "platform/display.h"
#include "platform/engine.h"
#include "services/hand.h"

namespace yt {

// A fixed held order, not the order it had before: after a glide home it takes
// that order, or 0 if it was only ever pressed with spriteCheck on.
void ContactDrag::onPress() {
    if (heldOrder_ && !spriteCheck) {
        setOrderIfSprite(heldOrder_);
        order = heldOrder_;
    }
    Hand::Instance()->ShowHand();
    startPos = self()->position();
    notePress();
}

void ContactDrag::onDrag() {
    if (isStop) return;
    followPointer();
    holdAnimation();
}

void ContactDrag::onRelease() {
    Hand::Instance()->HideHand();
    if (heldOrder_ && !spriteCheck) setOrderIfSprite(order);
    resumeAnimation();
    if (!sendToHandIfTapped() && homeUnlessTaken() && carried()) shakeNo();
}

// Its box stays off on the way, so it passes over targets without being taken.
bool ContactDrag::homeUnlessTaken() {
    Ref<BoxTrigger> box = self()->trigger();
    if (isStop || !box || !box->enabled()) return false;
    isDone = true;
    isStop = true;
    box->disable();
    return true;
}

void ContactDrag::onFrame(float dt) {
    stepShake(dt);
    Tap tap = followTap(dt, isStop || isDone || !self()->trigger()->enabled());
    if (tap == Tap::OnItsWay) return;
    if (tap == Tap::Missed) homeUnlessTaken();
    if (!isDone || !glideHome(startPos, kSpeed, dt)) return;
    if (heldOrder_) setOrderIfSprite(order);
    self()->trigger()->enable();
    isDone = false;
    isStop = false;
}

}  // namespace yt
