#include "services/follow_drag.h"

#include "platform/content.h"
#include "services/hand.h"

namespace yt {

void FollowDrag::onStart() { Hand::Instance()->HideHand(); }

void FollowDrag::onFrame(float) {
    if (!isDone) followPointer();
}

}  // namespace yt
