/*
 * Runs the packing as a chain: each drop accepted in tiffenDrag starts, by name, the sequence that
 * readies the next item, and the third drop starts the ending.
 */
#include "levels/lunchbox/tiffen_manager.h"

namespace yt {

void tiffenManager::onStart() {
    // Sets Instance, through which tiffenDrag starts the sequences.
    LevelManager::onStart();
    moveWhenWide({{moveObj1, {0.3f, 0, 0}}});
    invoke("StartItem", 2);
}

void tiffenManager::StartItem() { makeReady(item1); }

Sequence tiffenManager::nextItem(ObjectRef next) {
    sound().PlayAudio("drag");
    co_await wait(1);
    celebrate(explosion);
    co_await wait(1);
    makeReady(next);
}

Sequence tiffenManager::Item2Start() { return nextItem(item2); }
Sequence tiffenManager::Item3Start() { return nextItem(item3); }

// Counted from the last drop: lid closing at 0.8 s, click at 1.1, box leaving at 1.7, burst at
// 2.0, menu at 4.0.
Sequence tiffenManager::LevelUpp() {
    co_await wait(0.8);  // the last item settles in its compartment
    lid->setFlag("close");
    co_await wait(0.3);  // shut: the packed lunch is inside
    sound().PlayAudio("lid_click");
    for (ObjectRef packed : {item1, item2, item3}) packed->hide();
    co_await wait(0.6);
    lunchbox->setFlag("taken");
    kid->setFlag("take");
    shadow->hide();
    co_await wait(0.3);
    explosion->self()->setPosition(kid->position() + Vec3{0, 1.8f, 0});  // over the box in the child's hands
    explosion->play();
    sound().speakingSound();
    stepDone();
    co_await wait(2);
    openLevelUpMenu(levelUpMenu, levelUpImage, MoreGames);
}

YT_COMPONENT(tiffenManager);

}  // namespace yt
