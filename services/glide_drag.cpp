#include "services/glide_drag.h"

#include "platform/display.h"
#include "platform/engine.h"
#include "services/hand.h"
#include "services/sound_manager.h"

namespace yt {

void GlideDrag::onPress() {
    // Caught while gliding home it is still lifted: keep the order from before
    // it was first lifted, or it would land drawn above everything for good.
    if (!isDone) order = self()->drawOrder();
    isDone = false;  // the glide stops where it is
    setOrderIfSprite(kHeldOrder);
    startPos = self()->position();  // so the spot where it was caught is its new home
    Hand::Instance()->ShowHand();
    notePress();
}

void GlideDrag::onDrag() {
    if (workEnd) return;
    isDone = false;
    if (isStop) return;
    followPointer();
    holdAnimation();
}

void GlideDrag::onRelease() {
    bool tapped = sendToHandIfTapped();
    isDone = !tapped;
    Hand::Instance()->HideHand();
    SoundManager::Instance()->StopAudio("drop");
    resumeAnimation();
    if (!tapped && !workEnd && !isStop && self()->trigger()->enabled() && carried()) shakeNo();
}

void GlideDrag::onFrame(float dt) {
    stepShake(dt);
    // Taken or not, on arrival it goes home as after a release.
    Tap tap = followTap(dt, workEnd || isDone || !self()->trigger()->enabled());
    if (tap == Tap::OnItsWay) return;
    if (tap != Tap::None) isDone = true;
    if (!isDone) return;
    if (!glideHome(startPos, kSpeed, dt)) return;
    setOrderIfSprite(order);
    self()->trigger()->enable();
    workEnd = false;
    isDone = false;
}

}  // namespace yt
