/*
 * Follows the pointer each frame until a release sets isDone. Starting also publishes the item, so
 * Instance() gives whichever one started last.
 */
#include "services/dress_up_move.h"

#include "platform/content.h"
#include "services/hand.h"

namespace yt {

void DressUpMove::onStart() {
    instance = this;
    Hand::Instance()->HideHand();
}

void DressUpMove::onFrame(float) {
    if (!isDone) followPointer();
}

void DressUpMove::describe(ClassBuilder<DressUpMove>& c) {
    c.field("isStop", &DressUpMove::isStop)
        .field("isDone", &DressUpMove::isDone)
        .field("startPos", &DressUpMove::startPos)
        .field("cl", &DressUpMove::cl);
}
YT_COMPONENT(DressUpMove);

}  // namespace yt
