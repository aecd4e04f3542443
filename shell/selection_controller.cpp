#include "shell/selection_controller.h"

#include "promo/ad_mob_manager.h"

namespace yt {

void selectionController::onCreate() { AdMobManager::Instance()->showBanner(); }

void selectionController::LoadLevel(std::string LevelName) {
    AdMobManager::Instance()->RemoveBannerAd();
    Engine::current()->changeScene(LevelName);
}

void selectionController::describe(ClassBuilder<selectionController>& c) {
    c.field("loadScene", &selectionController::loadScene).method("LoadLevel", &selectionController::LoadLevel);
}
YT_COMPONENT(selectionController);

}  // namespace yt
