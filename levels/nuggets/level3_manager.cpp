#include "levels/nuggets/level3_manager.h"

#include <string>

#include "levels/nuggets/knife_touch.h"
#include "levels/nuggets/nug_drag.h"

namespace yt {

void Level3Manager::onStart() {
    LevelManager::onStart();
    moveWhenWide({{moveObj1, {1.73f, 0, 0}},
                  {moveObj2, {-5.87f, -2.24f, 0}},
                  {Mommy, {-4.47f, -1.84f, 0}},
                  {tableItems, {1.03f, 0, 0}}});
    invoke("StartLevel", 2);
}

void Level3Manager::StartLevel() {
    meatPlate->setFlag(kReady);
    meatPlate->trigger()->enable();
    hand().offer(meatPlate);
}

// The two stove timers share one bar and one smoke; each drains once a frame
// while its flag is set, and starts its follow-up in the frame it runs out.
void Level3Manager::onFrame(float dt) {
    stoveTimer(stove1, "NugBakedd", timeBar1, rotate1, smoke, fillValue, dt);
    stoveTimer(stove2, "friesBakedd", timeBar1, rotate1, smoke, fillValue, dt);
}

// ---- the meat, the oil and the nuggets ---------------------------------------------------------

// The meat plate has reached the machine.
Sequence Level3Manager::ExitItem() {
    sound().PlayAudio("drag");
    co_await wait(4);
    keemaMachine->setFlag("b1");
    keemaBowl->setFlag("keema");
    keemaPart->play();
    sound().PlayAudio("machine");
    co_await wait(7);
    sound().StopAudio("machine");
    keemaMachine->setFlag("b2");
    keemaPart->stop();
    celebrate(explosion);
    co_await wait(1);
    spoon->setFlag(kReady);
    co_await wait(2);
    spoon->playState("spoon1");
    spoon->trigger()->enable();
    hand().offer(spoon, false);
}

// The oil has reached the pan.
Sequence Level3Manager::StartOil() {
    co_await wait(1);
    sound().PlayAudio("drop");
    Mommy->child(0)->setFlag("oil");
    co_await wait(7);
    sound().StopAudio("drop");
    makeReady(plateNug);
}

// The plate of nuggets has reached the pan.
Sequence Level3Manager::NugBake() {
    sound().PlayAudio("drag");
    co_await wait(1.5);
    for (ObjectRef n : nuggets) n->hide();
    fryPanNug->show();
    co_await wait(1.5);
    smoke->play();
    sound().PlayAudio("stove");
    stove1 = true;
    plateNug->get<nugDrag>()->setEnabled(false);
    timeBar1->show();
}

// The nuggets' timer has run out: fried.
Sequence Level3Manager::NugBakedd() {
    fryPanNug->sprite()->sprite = nugSp;
    for (size_t i = 0; i < 4; ++i) fryPanNug->child(i)->sprite()->sprite = nugSp;
    sound().StopAudio("stove");
    smoke->stop();
    starExp->play();
    celebrate(explosion);
    co_await wait(2);
    fryPanNug->setFlag(kReady);
    fryPanNug->trigger()->enable();
    plateNug->trigger()->enable();  // the plate now takes the fried nuggets
    hand().Reposition({5, -1.82f, 0});
    hand().offer(fryPanNug);
}

// The fried nuggets have been served on their plate.
Sequence Level3Manager::NugMove() {
    sound().PlayAudio("drag");
    taken(fryPanNug);
    plateNug->trigger()->disable();
    co_await wait(1);
    starExp->self()->setLocalPosition({3.32f, -2.9f, 0});
    starExp->play();
    fryPanNug->hide();
    for (ObjectRef n : nuggets) {
        n->sprite()->sprite = nugSp;
        n->show();
    }
    praise();
    co_await wait(2);
    ObjectRef first = at(fruit, 0, "fruit");
    first->get<nugDrag>()->setEnabled(true);
    makeReady(first);
    hand().Reposition({1, -1.58f, 0});
}

// ---- the fruit ---------------------------------------------------------------------------------

// A whole fruit has reached the board: it is swapped for the one to cut, and the knife is ready.
Sequence Level3Manager::fruitOnBoard(size_t i, ObjectRef toCut) {
    ObjectRef f = at(fruit, i, "fruit");
    f->trigger()->disable();
    f->setFlag(kTaken);
    sound().PlayAudio("drag");
    co_await wait(1.5);
    f->hide();
    toCut->show();
    celebrate(explosion);
    starExp->self()->setLocalPosition({-0.71f, -2.74f, 0});  // where the knife's cut plays it
    co_await wait(2);
    knifeReady();
}

void Level3Manager::knifeReady() {
    knife->get<knifeTouch>()->setEnabled(true);
    knife->trigger()->enable();
    hand().offer(knife, false);
    knife->playState("knife1");
}

Sequence Level3Manager::vegi1() { return fruitOnBoard(0, Apple1); }
Sequence Level3Manager::vegi2() { return fruitOnBoard(1, Mango1); }
Sequence Level3Manager::vegi3() { return fruitOnBoard(2, Strabry1); }

// After the first cut: the second fruit.
Sequence Level3Manager::vegi2Start() {
    co_await wait(1);
    ObjectRef f = at(fruit, 1, "fruit");
    f->get<nugDrag>()->setEnabled(true);
    f->trigger()->enable();
    hand().Reposition({1, -2.2f, 0});
    f->setFlag(kReady);
    hand().offer(f);
}

// After the second cut: the third fruit; the hand stays where the second one went.
Sequence Level3Manager::vegi3Start() {
    co_await wait(0.1);
    ObjectRef f = at(fruit, 2, "fruit");
    f->get<nugDrag>()->setEnabled(true);
    makeReady(f);
}

// After the third cut: the bowl comes, and the board with all the cut fruit is ready for it.
Sequence Level3Manager::vegi4Start() {
    co_await wait(0.1);
    makeReady(bowl);
    co_await wait(1);
    explosion->play();
    sideTray->hide();
    sideTray1->show();
    praise();
    co_await wait(1);
    hand().Reposition({7.3f, -2.42f, 0});
    makeReady(sideTray1);
    sideTray1->get<nugDrag>()->setEnabled(true);
}

// The cut fruit has been tipped into the bowl.
Sequence Level3Manager::trayMove() {
    sideTray1->trigger()->disable();
    sideTray1->setFlag(kTaken);
    sound().PlayAudio("drag");
    co_await wait(1);
    bowl->child(0)->show();
    bowl->trigger()->enable();
    co_await wait(1);
    explosion->play();
    praise();
    co_await wait(1);
    sideTray1->get<nugDrag>()->setEnabled(false);
    makeReady(cream);
    cream->get<nugDrag>()->setEnabled(true);
}

// The cream is poured on the fruit; then the washing corner comes in.
Sequence Level3Manager::creamMove() {
    cream->trigger()->disable();
    cream->setFlag(kTaken);
    bowl->setFlag(kTaken);
    sound().PlayAudio("liquid");
    co_await wait(7);
    sound().StopAudio("liquid");
    explosion->play();
    praise();
    co_await wait(1);
    washedPanel->setFlag("b1");
    hand().Reposition({4.53f, 0.358f, 0});
    co_await wait(1.3);
    washButton->self()->show();
    hand().ShowHand();
}

// ---- the potato and the fries ------------------------------------------------------------------

// The wash button.
void Level3Manager::washPotato() {
    washedPanel->setFlag("b2");
    washButton->self()->hide();
    showerPart->play();
    hand().HideHand();
    sound().PlayAudio("shower");
    startSequence("washedd");
}

Sequence Level3Manager::washedd() {
    co_await wait(6);
    showerPart->stop();
    washedPanel->setFlag("b3");
    co_await wait(1);
    sound().StopAudio("shower");
    celebrate(explosion);
    co_await wait(1);
    sideTray1->trigger()->enable();  // the board now takes the potato
    makeReady(potato);
    potato->get<nugDrag>()->setEnabled(true);
    potato->setDrawOrder(90);
    hand().Reposition({1, -1.58f, 0});
}

// The potato is on the board; the board takes nothing more.
Sequence Level3Manager::potatoMove() {
    potato->trigger()->disable();
    potato->setFlag(kTaken);
    sound().PlayAudio("drag");
    sideTray1->trigger()->disable();
    sideTray1->trigger()->remove();
    co_await wait(1.5);
    celebrate(explosion);
    starExp->self()->setLocalPosition({-0.71f, -2.74f, 0});
    co_await wait(2);
    knifeReady();
}

// After the fourth cut: the cut potato is ready for the pan, and the knife is done.
Sequence Level3Manager::potatoBake() {
    co_await wait(1);
    makeReady(trayItem);
    trayItem->get<nugDrag>()->setEnabled(true);
    hand().Reposition({-1.98f, -1.23f, 0});
    knife->trigger()->disable();
}

// The cut potato has reached the pan.
Sequence Level3Manager::trayItem1() {
    trayItem->setFlag(kTaken);
    co_await wait(1.5);
    panFries->show();
    trayItem->hide();
    starExp->self()->setLocalPosition({-3.32f, -2.9f, 0});
    starExp->play();
    co_await wait(1.5);
    lightStove(stove2, timeBar1, smoke);
}

// The fries' timer has run out: fried.
Sequence Level3Manager::friesBakedd() {
    praise();
    sound().StopAudio("stove");
    panFries->sprite()->sprite = friesSp;
    for (size_t i = 0; i < 8; ++i) panFries->child(i)->sprite()->sprite = friesSp;
    praise();
    co_await wait(2);
    meatPlate->get<nugDrag>()->setEnabled(false);
    meatPlate->trigger()->enable();  // the meat plate now takes the fries
    panFries->get<nugDrag>()->setEnabled(true);
    makeReady(panFries);
    hand().Reposition({5.83f, -2.98f, 0});
}

// The fries have been served.
Sequence Level3Manager::bakedFries() {
    panFries->trigger()->disable();
    panFries->setFlag(kTaken);
    co_await wait(1.5);
    panFries->hide();
    fries->show();
    starExp->self()->setLocalPosition({4.32f, -3.9f, 0});
    praise();
    starExp->play();
    co_await wait(1.5);
    tickBtn->self()->show();
}

// ---- the end -----------------------------------------------------------------------------------

// The tick button.
void Level3Manager::levelMove() {
    explosion->play();
    praise();
    tickBtn->self()->hide();
    startSequence("startLevelNext");
}

Sequence Level3Manager::startLevelNext() {
    co_await wait(1.5);
    LoadLevel1("Level3Part");
}

YT_COMPONENT(Level3Manager);

}  // namespace yt
