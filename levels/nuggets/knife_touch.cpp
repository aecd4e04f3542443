/*
 * Turns a tap into one timed cut, then hands control back to the kitchen. onPress picks the cut
 * from the four flags, and the chosen sequence gives the shared cut() its objects, the flag to
 * clear and the manager's sequence to start at the end. After the first three cuts that leads,
 * through the next drop, to knifeReady, which turns the trigger on again.
 */
#include "levels/nuggets/knife_touch.h"

#include "levels/nuggets/level3_manager.h"
#include "platform/display.h"

namespace yt {

void knifeTouch::onStart() {
    bread1 = veg2 = veg3 = true;  // only the first cut is allowed at first
    instance = this;
}

// A tap: the knife takes no second tap until the kitchen makes it ready again.
void knifeTouch::onPress() {
    self()->trigger()->disable();
    // The loop needs no break: the other flags are true, and cut() clears the next one only after
    // its waits. On the first tap veg1 is false, so vegi1 starts; 4.5 s later veg2 goes false, and
    // the second tap starts vegi2.
    for (auto [made, cut] : {std::pair{&veg1, "vegi1"}, {&veg2, "vegi2"}, {&veg3, "vegi3"}, {&bread1, "vegi4"}}) {
        if (*made) continue;
        startSequence(cut);
        *made = true;
        cutStart();
    }
}

// Drawn above everything from the first cut on.
void knifeTouch::cutStart() {
    order = self()->drawOrder();
    self()->setDrawOrder(101);
    sound().PlayAudio("knife");
    Level3Manager::Instance()->knife->playState("knifeMove1");
}

// The voices are spoken praise, around the chime.
Sequence knifeTouch::cut(ObjectRef whole, ObjectRef pieces, int voicesBefore, int voicesAfter, bool* allowNext,
                         const char* then) {
    Ref<Level3Manager> m = Level3Manager::Instance();
    co_await wait(3.5);
    m->starExp->play();
    whole->hide();
    pieces->show();
    for (int i = 0; i < voicesBefore; ++i) sound().speakingSound();
    sound().PlayAudio("completion");
    for (int i = 0; i < voicesAfter; ++i) sound().speakingSound();
    stepDone();
    co_await wait(1);
    if (allowNext) *allowNext = false;
    sound().StopAudio("knife");
    co_await wait(2);
    // Runs on the manager, not the knife, 6.5 s after the tap.
    m->startSequence(then);
}

Sequence knifeTouch::vegi1() {
    Ref<Level3Manager> m = Level3Manager::Instance();
    m->Apple1->playState("AppleOne");
    return cut(m->Apple1, m->at(m->trayveg, 0, "trayveg"), 1, 2, &veg2, "vegi2Start");
}

Sequence knifeTouch::vegi2() {
    Ref<Level3Manager> m = Level3Manager::Instance();
    m->Mango1->setFlag("b1");
    return cut(m->Mango1, m->at(m->trayveg, 1, "trayveg"), 0, 2, &veg3, "vegi3Start");
}

Sequence knifeTouch::vegi3() {
    Ref<Level3Manager> m = Level3Manager::Instance();
    m->Strabry1->setFlag("b1");
    return cut(m->Strabry1, m->at(m->trayveg, 2, "trayveg"), 0, 1, &bread1, "vegi4Start");
}

Sequence knifeTouch::vegi4() {
    Ref<Level3Manager> m = Level3Manager::Instance();
    // No flag to clear after the last cut, so all four stay true.
    return cut(m->potato, m->trayItem, 0, 1, nullptr, "potatoBake");
}

YT_COMPONENT(knifeTouch);

}  // namespace yt
