#include "shell/selection_controller.h"

#include "promo/ad_mob_manager.h"
#include "shell/played_levels.h"

namespace yt {

void selectionController::onCreate() { AdMobManager::Instance()->showBanner(); }

void selectionController::onStart() {
    instance = this;
    Engine& e = *Engine::current();
    const PlayedLevels& played = e.system<PlayedLevels>();
    ObjectRef canvas = e.find("Canvas");
    if (!canvas) return;
    for (size_t i = 0; i < canvas->childCount(); ++i) {
        ObjectRef tile = canvas->child(i);
        if (!played.played(tile->name())) continue;
        if (ObjectRef star = tile->findChild("Star")) star->show();
    }
}

void selectionController::LoadLevel(std::string LevelName) {
    AdMobManager::Instance()->RemoveBannerAd();
    Engine::current()->changeScene(LevelName);
}

YT_COMPONENT(selectionController);

}  // namespace yt
