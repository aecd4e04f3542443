/*
 * Taps on the knife, the bread and the ketchup move Level2Manager's script on. A knife tap turns
 * its own trigger off and runs the armed cut, which swaps the vegetable for a burger layer, then
 * starts the manager's next sequence. The manager turns the trigger on again once the next
 * vegetable is on the tray, so the two take turns.
 */
#include "levels/burger/item_touch.h"

#include "levels/burger/level2_manager.h"

namespace yt {

void ItemTouch::onStart() { instance = this; }

void ItemTouch::onPress() {
    self()->trigger()->disable();
    // A cut arms the next one only after its waits, so this loop never starts two cuts in one
    // press.
    for (auto [disarmed, cut] : {std::pair{&veg1, "vegi1"}, {&veg2, "vegi2"}, {&veg3, "vegi3"}}) {
        if (*disarmed) continue;
        startSequence(cut);
        *disarmed = true;
        beginCut();
    }
    if (!bread1) {
        Level2Manager::Instance()->startSequence("Bred1");
        bread1 = true;
        hand().HideHand();
    }
}

// Over the tray, drawn above everything, chopping.
void ItemTouch::beginCut() {
    order = self()->drawOrder();
    self()->setDrawOrder(101);
    sound().PlayAudio("knife");
    Level2Manager::Instance()->knife->playState("knifeMove1");
}

// The layer shows at 3.5 s, the next cut is armed at 4.5 s and `then` starts at 6.5 s.
Sequence ItemTouch::cut(ObjectRef whole, size_t layer, bool voiceFirst, bool ItemTouch::*arms, const char* then) {
    whole->setFlag("b1");
    co_await wait(3.5);
    Ref<Level2Manager> m = Level2Manager::Instance();
    m->starExplosion->play();
    whole->hide();
    m->at(m->trayveg, layer, "trayveg")->show();
    if (voiceFirst) {
        sound().speakingSound();
        sound().PlayAudio("completion");
        stepDone();
    } else {
        praise();
    }
    co_await wait(1);
    if (arms) this->*arms = false;
    sound().StopAudio("knife");
    co_await wait(2);
    Level2Manager::Instance()->startSequence(then);
    if (!arms) bread1 = false;  // after the last cut, a tap would put the vegetables on the bread
}

Sequence ItemTouch::vegi1() { return cut(Level2Manager::Instance()->vegii1, 0, false, &ItemTouch::veg2, "vegi2Start"); }
Sequence ItemTouch::vegi2() { return cut(Level2Manager::Instance()->vegii2, 1, true, &ItemTouch::veg3, "vegi3Start"); }
Sequence ItemTouch::vegi3() { return cut(Level2Manager::Instance()->vegii3, 2, false, nullptr, "vegi4Start"); }

void itemTouch1::onStart() {
    instance = this;
    bred2 = true;
}

void itemTouch1::onPress() {
    // A repeated Bred1 would make the meat plate ready again, even after it was taken.
    if (bred1) return;
    Level2Manager::Instance()->startSequence("Bred1");
    bred1 = true;
    hand().HideHand();
}

void itemTouch2::onPress() { Level2Manager::Instance()->startSequence("Ketchuo"); }

YT_COMPONENT(ItemTouch);
YT_COMPONENT(itemTouch1);
YT_COMPONENT(itemTouch2);

}  // namespace yt
