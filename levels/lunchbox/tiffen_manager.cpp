#include "levels/lunchbox/tiffen_manager.h"

namespace yt {

void tiffenManager::onStart() {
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

Sequence tiffenManager::LevelUpp() {
    co_await wait(2);
    explosion->play();
    sound().speakingSound();
    stepDone();
    co_await wait(2);
    openLevelUpMenu(levelUpMenu, levelUpImage, MoreGames);
}

YT_COMPONENT(tiffenManager);

}  // namespace yt
