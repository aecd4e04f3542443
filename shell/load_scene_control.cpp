/*
 * Changes scenes either directly after delayTime or by way of ads. On the ad path LoadScene raises
 * the loading panel and asks for an interstitial, LoadSceneAfterAdMobAd then shows the promotion
 * panel, and LoadSceneAfterAd starts the change. Those two later steps take no argument, so the
 * target waits in toBeloadScene.
 */
#include "shell/load_scene_control.h"

#include "promo/ad_mob_manager.h"
#include "promo/ad_panel_control.h"
#include "services/extension_methods.h"

namespace yt {

void LoadSceneControl::onStart() {
    instance = this;
    HideLoadPanel();  // a scene always begins with its loading panel down
}

void LoadSceneControl::LoadScene(std::string str) {
    if (!adPanelCtrl.isSet() || AdMobManager::adsOff()) {  // without ads: as if both had closed at once
        startSequence("GotoScene", GotoScene(str));
        return;
    }
    toBeloadScene = str;
    AdMobManager::Instance()->RemoveBannerAd();
    if (winParticle.isSet()) winParticle->hide();
    CallIntilAd();
}

void LoadSceneControl::CallIntilAd() {
    ShowLoadPanel();
    AdMobManager::Instance()->ShowInterstetialAds(this);
}

void LoadSceneControl::LoadSceneAfterAdMobAd() {
    HideLoadPanel();
    if (AdMobManager::adsOff()) {  // no promotion either
        LoadSceneAfterAd();
        return;
    }
    adPanelCtrl->object()->show();
}

void LoadSceneControl::LoadSceneAfterAd() {
    if (toBeloadScene.empty()) {
        // Closed before any scene was asked for: there is nowhere to go.
        Engine::current()->contentError("the promotion panel was closed before a scene was chosen; staying here");
        return;
    }
    startSequence("GotoScene", GotoScene(toBeloadScene));
}

void LoadSceneControl::LoadSceneWithAds(std::string str) {
    ExtensionMethods::EnableDrag(object(), false);
    startSequence("GotoSceneWithAds", GotoSceneWithAds(str));
}

// str is taken by value so that the sequence keeps its own copy across the wait; a reference could
// outlive the caller's string.
Sequence LoadSceneControl::GotoScene(std::string str) {
    co_await wait(delayTime);
    Engine::current()->changeScene(str);
}

Sequence LoadSceneControl::GotoSceneWithAds(std::string str) {
    co_await wait(delayTime);
    Engine::current()->changeScene(str);
    ExtensionMethods::setAlpha(object(), 1);
    self()->hide();
}

void LoadSceneControl::ShowLoadPanel() {
    if (loadPanel.isSet()) loadPanel->show();
}

void LoadSceneControl::HideLoadPanel() {
    if (loadPanel.isSet()) loadPanel->hide();
}

void LoadSceneControl::SoundSwitch() {
    Engine& e = *Engine::current();
    Ref<Button> pressed = e.selectedControl();
    Ref<Image> picture = pressed ? pressed->object()->image() : Ref<Image>{};
    // A press with isSound true starts the music and leaves the flag false, so true stands for
    // music that is off.
    if (isSound) {
        picture->sprite = SoundOn;
        bgSound->play();
    } else {
        picture->sprite = SoundOff;
        bgSound->stop();
    }
    isSound = !isSound;
}

void LoadSceneControl::AdOPened() {
    // Counted before it is written, so the first call shows "Ad Opened:1".
    ++txtC;
    OPTxt->text = "Ad Opened:" + std::to_string(txtC);
}

YT_COMPONENT(LoadSceneControl);

}  // namespace yt
