#include "levels/nuggets/spoon_touch.h"

#include "levels/nuggets/level3_manager.h"
#include "platform/display.h"

namespace yt {

// A tap: the spoon takes no other until its spoonful is on the plate. Taps one
// to four start a spoonful each; the fifth starts the last one; later taps
// only switch the spoon off.
void spoonTouch::onPress() {
    self()->trigger()->disable();
    if (count <= 3) startSequence("spoonMove");
    if (count == 4) {
        startSequence("spoonMove");
        endgame = true;
    }
}

// Scoop, carry, lay the nugget down (4.5 s), back in the bowl and ready again (6.5 s).
Sequence spoonTouch::spoonMove() {
    co_await wait(0);
    self()->playState("spoon2");
    co_await wait(4.5);
    Ref<Level3Manager> m = Level3Manager::Instance();
    m->at(m->nuggets, static_cast<size_t>(count), "nuggets")->show();
    co_await wait(2);
    self()->playState("spoon1");
    self()->trigger()->enable();
    hand().offer(self()->ref(), false);
    ++count;
    if (count >= 5 && endgame) {
        self()->animator()->setEnabled(false);
        makeReady(m->oil);
        hand().Reposition({-1.48f, -1.82f, 0});
    }
}

YT_COMPONENT(spoonTouch);

}  // namespace yt
