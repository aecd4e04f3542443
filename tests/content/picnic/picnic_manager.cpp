#include "picnic_manager.h"

namespace yt {

void picnicManager::onStart() {
    LevelManager::onStart();
    startSequence("Cheer");
}

// Everyone cheers, then the level-up menu.
Sequence picnicManager::Cheer() {
    co_await wait(1);
    confetti->play();
    praise();
    co_await wait(3);
    openLevelUpMenu(levelUpMenu, levelUpImage, MoreGames);
}

YT_COMPONENT(picnicManager);

}  // namespace yt
