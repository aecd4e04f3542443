/*
 * Schedules the welcome and the banner by name, then turns a press of play into a sequence that
 * waits a second, requests "Selection" and removes the banner.
 */
#include "shell/main_controller.h"

#include "promo/ad_mob_manager.h"
#include "services/sound_manager.h"

namespace yt {

void MainController::onStart() {
    // invoke takes the method as a string, so renaming one means changing it here.
    invoke("PartPlay", 2);
    invoke("bannerLoad", 2);
}

void MainController::PartPlay() {
    startPart1->play();
    SoundManager::Instance()->speak("welcome");
}

void MainController::bannerLoad() { AdMobManager::Instance()->showBanner(); }

void MainController::SelectionCall() {
    startPart->play();
    playBtn->interactable = false;  // one press is enough
    startSequence("select", select());
}

Sequence MainController::select() {
    co_await wait(1);
    loadScene->LoadScene("Selection");
    AdMobManager::Instance()->RemoveBannerAd();
}

YT_COMPONENT(MainController);

}  // namespace yt
