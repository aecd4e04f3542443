/*
 * Asks for the banner when the object is created and has it removed before switching to the
 * level's scene.
 */
#include "shell/selection_controller.h"

#include "promo/ad_mob_manager.h"

namespace yt {

void selectionController::onCreate() { AdMobManager::Instance()->showBanner(); }

void selectionController::LoadLevel(std::string LevelName) {
    AdMobManager::Instance()->RemoveBannerAd();
    Engine::current()->changeScene(LevelName);
}

YT_COMPONENT(selectionController);

}  // namespace yt
