#include "levels/burger/level2_manager.h"

#include "levels/burger/add_on_drag.h"
#include "levels/burger/item_drag.h"
#include "levels/burger/item_touch.h"

namespace yt {

namespace {

// The component that makes an object draggable or tappable, switched on.
template <class T>
void enable(ObjectRef o, const char* className) {
    if (Ref<T> c = o->get<T>()) c->setEnabled(true);
    else if (o) Engine::current()->contentError(o->path() + " has no " + className);
}

// Gone for good: a component the level no longer wants to hear from.
template <class T>
void destroy(ObjectRef o, const char* className) {
    if (Ref<T> c = o->get<T>()) {
        c->setEnabled(false);
        Engine::current()->destroyLater(*c);
    } else if (o) {
        Engine::current()->contentError(o->path() + " has no " + className);
    }
}

}  // namespace

void Level2Manager::onCreate() {
    moveWhenWide({{eatItems, {1.73f, 0, 0}},
                  {tableItems, {0.99f, 0, 0}},
                  {Mommy, {-5.17f, -1.844f, 0}},
                  {effects, {0.43f, 0, 0}}});
    LevelManager::onCreate();
}

void Level2Manager::onStart() {
    LevelManager::onStart();
    invoke("startItem", 2);
}

void Level2Manager::startItem() {
    oil->setFlag(kReady);
    oil->trigger()->enable();
    hand().offer(oil);
}

// The two stove timers share one bar.
void Level2Manager::onFrame(float dt) {
    stoveTimer(stove1, "eggDone", timeBar1, rotate1, smoke, fillValue, dt);
    stoveTimer(stove2, "meatDone", timeBar1, rotate1, smoke, fillValue, dt);
}

// ---- the egg ---------------------------------------------------------------------------

Sequence Level2Manager::eggBaked() {
    taken(egg);
    co_await wait(2);
    fryPanEgg->show();
    egg->hide();
    explosion->play();
    praise();
    co_await wait(1.5);
    smoke->play();
    timeBar1->show();
    stove1 = true;
    sound().PlayAudio("stove");
}

Sequence Level2Manager::eggDone() { return fried(fryPanEgg, eggsp, {5.89f, -2.65f, 0}); }

// The stove timer has run out on what is in the pan: fried, and after a
// while ready to be taken out (its flag "oil2"), the hand pointing at it.
Sequence Level2Manager::fried(ObjectRef inPan, Sprite done, Vec3 handAt) {
    starExplosion->play();
    smoke->stop();
    inPan->sprite()->sprite = done;
    sound().StopAudio("stove");
    celebrate(explosion);
    co_await wait(2);
    enable<ItemDrag>(inPan, "ItemDrag");
    inPan->trigger()->enable();
    fryPan->trigger()->disable();  // nothing goes into the pan while it waits there
    inPan->setFlag("oil2");
    hand().Reposition(handAt);
}

Sequence Level2Manager::eggBaked1() {
    fryPanEgg->setFlag(kTaken);
    sound().PlayAudio("drag");
    fryPanEgg->trigger()->disable();
    co_await wait(1);
    explosion->play();
    fryPanEgg->hide();
    smoke->stop();
    praise();
    fryPan->trigger()->enable();
    eggPlate->show();
    co_await wait(2);
    enable<ItemDrag>(bread, "ItemDrag");
    makeReady(bread);
    hand().Reposition({-5.29f, -1.35f, 0});
    bread->setDrawOrder(20);
}

// ---- the bread and the meat ---------------------------------------------------------------

Sequence Level2Manager::breadMake() {
    bread->setFlag(kTaken);
    sound().PlayAudio("drag");
    bread->trigger()->disable();
    co_await wait(1);
    bread->hide();
    makerBread->show();
    explosion->play();
    praise();
    starExplosion->object()->setLocalPosition({-6.81f, -2.3f, 0});
    starExplosion->play();
    sandwitchBtn->setLocalPosition({-0.58f, -0.56f, 0});
    co_await wait(2);
    hand().Reposition({-2.99f, -1.65f, 0});
    enable<ItemDrag>(meat, "ItemDrag");
    makeReady(meat);
}

Sequence Level2Manager::meatBaked() {
    meat->setFlag(kTaken);
    sound().PlayAudio("drag");
    meat->trigger()->disable();
    co_await wait(1);
    fryPanMeat->show();
    meat->hide();
    starExplosion->object()->setLocalPosition({-4.06f, -2.4f, 0});
    starExplosion->play();
    co_await wait(1);
    lightStove(stove2, timeBar1, smoke);
}

Sequence Level2Manager::meatDone() { return fried(fryPanMeat, meatsp, {5.09f, -2.65f, 0}); }

// The contact with the plate tagged "trolli" has already hidden the fried meat
// and the hint hand, with a burst.
Sequence Level2Manager::meatBaked1() {
    smoke->stop();
    praise();
    fryPan->trigger()->enable();
    meatPlate->show();
    co_await wait(2);
    enable<ItemDrag>(veg1, "ItemDrag");
    makeReady(veg1);
    hand().Reposition({0.5f, -2.2f, 0});
}

// ---- the vegetables on the tray --------------------------------------------------------------

Sequence Level2Manager::vegi(ObjectRef whole, ObjectRef toCut, bool byState, bool toastTheBread) {
    whole->trigger()->disable();
    if (byState) whole->playState("veg2");
    else whole->setFlag(kTaken);
    sound().PlayAudio("drag");
    co_await wait(1.5);
    celebrate(explosion);
    whole->hide();
    toCut->show();
    starExplosion->object()->setLocalPosition({-0.71f, -2.74f, 0});  // the knife's cut plays it there
    co_await wait(2);
    enable<ItemTouch>(knife, "ItemTouch");
    knife->trigger()->enable();
    hand().offer(knife, false);
    if (toastTheBread) makerBread->sprite()->sprite = breadsp;
    knife->playState("knife1");
}

Sequence Level2Manager::vegi1() { return vegi(veg1, vegii1, true, false); }
Sequence Level2Manager::vegi2() { return vegi(veg2, vegii2, false, false); }
Sequence Level2Manager::vegi3() { return vegi(veg3, vegii3, false, true); }

Sequence Level2Manager::vegi2Start() {
    co_await wait(1);
    enable<ItemDrag>(veg2, "ItemDrag");
    veg2->trigger()->enable();
    hand().Reposition({0.5f, -2.2f, 0});
    veg2->setFlag(kReady);
    hand().offer(veg2);
}

Sequence Level2Manager::vegi3Start() {
    co_await wait(0.1);
    enable<ItemDrag>(veg3, "ItemDrag");
    makeReady(veg3);
}

// The toast pops up out of the sandwich maker.
Sequence Level2Manager::vegi4Start() {
    co_await wait(1);
    sandwitchBtn->setLocalPosition({-0.58f, -0.56f, 0});
    makerBread->setLocalPosition({0, 0.86f, 0});
    co_await wait(1);
    enable<ItemDrag>(makerBread, "ItemDrag");
    makeReady(makerBread);
}

// ---- the burger -----------------------------------------------------------------------------

// The contact with the tray has already hidden the toast and the hint hand, with a burst.
Sequence Level2Manager::makerBread1() {
    knife->setDrawOrder(12);
    at(trayveg, 3, "trayveg")->show();
    at(trayveg, 5, "trayveg")->show();
    starExplosion->play();
    co_await wait(2);
    destroy<ItemTouch>(knife, "ItemTouch");  // the knife's work is done
    at(trayveg, 3, "trayveg")->trigger()->enable();
    hand().ShowHand();  // on the bread on the tray, to tap it
}

// The tap on the bread on the tray: the cut vegetables go onto it.
Sequence Level2Manager::Bred1() {
    for (size_t i = 0; i < 3; ++i) at(trayveg, i, "trayveg")->setLocalPosition({0.418f, 0, 0});
    starExplosion->play();
    co_await wait(2);
    enable<ItemDrag>(meatPlate, "ItemDrag");
    makeReady(meatPlate);
    meatPlate->setDrawOrder(25);
}

Sequence Level2Manager::meatPlate1() {
    meatPlate->trigger()->disable();
    sound().PlayAudio("drag");
    meatPlate->setFlag(kTaken);
    co_await wait(1);
    meatPlate->hide();
    at(trayveg, 4, "trayveg")->show();
    starExplosion->play();
    co_await wait(1);
    destroy<itemTouch1>(at(trayveg, 3, "trayveg"), "itemTouch1");
    for (ObjectRef layer : trayveg) {  // every layer in its place in the finished burger
        layer->setLocalPosition({0, 0, 0});
        layer->show();
    }
    at(trayveg, 5, "trayveg")->setLocalPosition({-0.02999997f, 0.15f, 0});  // the top of the bun
    co_await wait(1);
    ketchup->setFlag("b1");
    co_await wait(2);
    enable<itemTouch2>(ketchup, "itemTouch2");
    ketchup->setFlag("b2");
    ketchup->trigger()->enable();
    hand().offer(ketchup, false);
}

// Every tap on the ketchup starts this again; the ketchup stays tappable.
Sequence Level2Manager::Ketchuo() {
    ketchup->setFlag("b3");
    ketchupItem->setFlag("b1");
    co_await wait(5);
    celebrate(explosion);
    plate->setFlag("b1");
    co_await wait(1.5);
    plate->setFlag("b2");
    at(adOn, 0, "adOn")->trigger()->enable();
    enable<AddOnDrag>(at(adOn, 0, "adOn"), "AddOnDrag");
}

// ---- the add-ons and the end ----------------------------------------------------------------

Sequence Level2Manager::addOn(size_t i, const char* dropped, const char* next) {
    plate->setFlag(dropped);
    sound().PlayAudio("drag");
    at(adOn, i, "adOn")->trigger()->disable();
    co_await wait(1);
    at(sand, i, "sand")->show();
    at(adOn, i, "adOn")->hide();
    celebrate(explosion);
    if (next) {
        co_await wait(1);
        plate->setFlag(next);
        at(adOn, i + 1, "adOn")->trigger()->enable();
        enable<AddOnDrag>(at(adOn, i + 1, "adOn"), "AddOnDrag");
        co_return;
    }
    co_await wait(3);  // 4 s from the drop of the last add-on
    openLevelUpMenu(levelUpMenu, levelUpImage, MoreGames);
}

Sequence Level2Manager::AdOn1() { return addOn(0, "b3", "b4"); }
Sequence Level2Manager::AdOn2() { return addOn(1, "b5", "b6"); }
Sequence Level2Manager::AdOn3() { return addOn(2, "b7", nullptr); }

YT_COMPONENT(Level2Manager);

}  // namespace yt
