/*
 * Shows the banner on creation; on start it walks the canvas once, lighting the stars of played
 * levels and offering the hint hand the first unplayed tile. Pressing a level removes the banner
 * and changes scene.
 */
#include "shell/selection_controller.h"

#include "promo/ad_mob_manager.h"
#include "services/hand.h"
#include "shell/played_levels.h"

namespace yt {

void selectionController::onCreate() { AdMobManager::Instance()->showBanner(); }

void selectionController::onStart() {
    instance = this;
    Engine& e = *Engine::current();
    const PlayedLevels& played = e.system<PlayedLevels>();
    ObjectRef canvas = e.find("Canvas");
    if (!canvas) return;
    ObjectRef next;  // the first level not yet played, for the hint hand
    for (size_t i = 0; i < canvas->childCount(); ++i) {
        ObjectRef tile = canvas->child(i);
        ObjectRef star = tile->findChild("Star");
        if (!star) continue;  // not a level's tile
        // The tile's object name is the lookup key, so it must equal the name given to finished().
        if (played.played(tile->name())) star->show();
        else if (!next) next = tile;
    }
    if (next) Hand::Instance()->offer(next, false);
}

void selectionController::LoadLevel(std::string LevelName) {
    AdMobManager::Instance()->RemoveBannerAd();
    Engine::current()->changeScene(LevelName);
}

YT_COMPONENT(selectionController);

}  // namespace yt
