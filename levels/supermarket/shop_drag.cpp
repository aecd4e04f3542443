#include "levels/supermarket/shop_drag.h"

#include "levels/supermarket/level1_manager.h"

namespace yt {

// What happens when a grocery touches something. Both rows are tested on
// every contact; the grocery's own name is not.
void ShopDrag::onContact(SceneObject& other) {
    if (other.tag() == "trolli") {  // collected
        hand().HideHand();
        self()->trigger()->disable();
        isStop = true;
        Level1Manager::Instance()->CollectNext();
        sound().PlayAudio("drag");
        self()->setFlag("b1");  // collected
        startSequence("destroyOf");
    }
    if (other.tag() == "black") {  // back to where it was picked up
        isDone = true;
        self()->trigger()->disable();
        isStop = true;
    }
}

// Gone a second after it reached the trolley; its slot in the manager's
// list then reads as missing.
Sequence ShopDrag::destroyOf() {
    co_await wait(1);
    self()->destroy();
}

YT_COMPONENT(ShopDrag);

}  // namespace yt
