#include "levels/lunchbox/tiffen_manager.h"

#include "services/hand.h"

namespace yt {

void tiffenManager::onStart() {
    LevelManager::onStart();
    moveWhenWide({{moveObj1, {0.3f, 0, 0}}});
    invoke("StartItem", 2);
}

void tiffenManager::StartItem() {
    item1->trigger()->enable();
    item1->setFlag("b1");
}

Sequence tiffenManager::nextItem(ObjectRef next) {
    SoundManager::Instance()->PlayAudio("drag");
    co_await wait(1);
    SoundManager::Instance()->PlayAudio("completion");
    SoundManager::Instance()->speakingSound();
    explosion->play();
    co_await wait(1);
    next->trigger()->enable();
    next->setFlag("b1");
}

Sequence tiffenManager::Item2Start() { return nextItem(item2); }
Sequence tiffenManager::Item3Start() { return nextItem(item3); }

Sequence tiffenManager::LevelUpp() {
    co_await wait(2);
    explosion->play();
    SoundManager::Instance()->speakingSound();
    co_await wait(2);
    openLevelUpMenu(levelUpMenu, levelUpImage, MoreGames);
}

YT_COMPONENT(tiffenManager);

}  // namespace yt
