/*
 * Each frame settles a pending tap first; the item follows the pointer only if that tap neither
 * waits nor missed and isDone is unset.
 */
#include "services/follow_drag.h"

#include "platform/engine.h"
#include "services/hand.h"

namespace yt {

void FollowDrag::onStart() { Hand::Instance()->HideHand(); }

void FollowDrag::onFrame(float dt) {
    if (Engine::current()->input().pressedThisFrame()) notePress();
    Tap tap = followTap(dt, false);
    if (tap == Tap::OnItsWay) return;
    if (tap == Tap::Missed) {
        self()->hide();
        Hand::Instance()->HideHand();
        return;
    }
    if (!isDone) followPointer();
}

}  // namespace yt
