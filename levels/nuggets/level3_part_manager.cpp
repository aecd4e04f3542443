#include "levels/nuggets/level3_part_manager.h"

namespace yt {

void Level3PartManager::onStart() {
    LevelManager::onStart();
    startSequence("Celebrate");
}

// Praise while the child eats, then the level-up menu.
Sequence Level3PartManager::Celebrate() {
    co_await wait(1);
    confetti->play();
    praise();
    co_await wait(2);
    hearts->play();
    sound().speakingSound();
    co_await wait(2);
    stars->play();
    openLevelUpMenu(levelUpMenu, levelUpImage, MoreGames);
}

YT_COMPONENT(Level3PartManager);

}  // namespace yt
