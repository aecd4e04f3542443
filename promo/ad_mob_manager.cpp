/*
 * Runs the banner and the interstitial from start-up through each scene change. Start-up
 * configures the network, then requests one ad of each kind; their events come back through
 * callbacks into the Handle methods, which log, schedule retries and hand control on. A scene
 * change leaves its loader in loadCtrl, and both the closing of an interstitial and a timer reach
 * the loader through that field. With ads off, start-up creates neither ad, so the banner methods
 * test for null.
 */
#include "promo/ad_mob_manager.h"

#include <algorithm>
#include <iterator>

namespace yt {

void AdMobManager::onCreate() {
    instance = this;
    self()->keepAcrossScenes();
}

bool AdMobManager::adsOff() {
    Engine* e = Engine::current();
    // Without a running engine there is no setting to read, and the answer is false.
    return e && e->settings().get(setting::adMode) == "none";
}

AdConfig AdMobManager::adConfig(Engine& e) {
    AdConfig config;
    config.applicationId = e.settings().get(setting::applicationId);
    config.childDirected = e.settings().get(setting::adChildDirected);
    config.maxContentRating = e.settings().get(setting::adMaxContentRating);
    // A rating the networks do not know would be read by each its own way: ask for the strictest.
    static const char* const kRatings[] = {"G", "PG", "T", "MA"};
    // The match is on the whole string, case included: "pg" counts as unknown, is reported and
    // becomes "G".
    if (std::find(std::begin(kRatings), std::end(kRatings), config.maxContentRating) == std::end(kRatings)) {
        e.contentError("setting \"adMaxContentRating\" is '" + config.maxContentRating +
                       "', not G, PG, T or MA; using G");
        config.maxContentRating = "G";
    }
    return config;
}

void AdMobManager::onStart() {
    Engine& e = *Engine::current();
    if (adsOff()) {
        e.log("ads: none (adMode none): no banner, no interstitial");
        return;
    }
    // The audience settings go in before either ad is created, so the first requests already
    // follow them.
    adNetwork(e).initialize(adConfig(e));
    RequestBanner();
    RequestInterstitial();
}

void AdMobManager::RequestBanner() {
    Engine& e = *Engine::current();
    bannerView = adNetwork(e).createBanner(e.settings().get(setting::bannerUnitId));
    // The callbacks hold a Ref instead of a bare this: an event that comes after the component is
    // gone finds null and does nothing.
    Ref<AdMobManager> me(this);
    bannerView->onLoaded = [me] {
        if (auto* m = me.get()) m->HandleOnAdLoaded();
    };
    bannerView->onFailedToLoad = [me](const std::string& s) {
        if (auto* m = me.get()) m->HandleOnAdFailedToLoad(s);
    };
    bannerView->onOpening = [me] {
        if (auto* m = me.get()) m->HandleOnAdOpened();
    };
    bannerView->onLeavingApplication = [me] {
        if (auto* m = me.get()) m->HandleOnAdLeavingApplication();
    };
    bannerView->load();
    bannerView->show();
}

void AdMobManager::RequestInterstitial() {
    Engine& e = *Engine::current();
    // The assignment lets go of the previous interstitial, even a loaded one, which is why
    // RetryInterstitial looks before it calls this.
    interstitial = adNetwork(e).createInterstitial(e.settings().get(setting::interstitialUnitId));
    interstitial->load();
    Ref<AdMobManager> me(this);
    interstitial->onLoaded = [me] {
        if (auto* m = me.get()) m->HandleOnAdLoaded1();
    };
    interstitial->onFailedToLoad = [me](const std::string& s) {
        if (auto* m = me.get()) m->HandleOnAdFailedToLoad1(s);
    };
    interstitial->onClosed = [me] {
        if (auto* m = me.get()) m->HandleOnAdClosed();
    };
}

void AdMobManager::showBanner() {
    if (bannerView) bannerView->show();
}

void AdMobManager::RemoveBannerAd() {
    if (bannerView) bannerView->hide();
}

void AdMobManager::ShowInterstetialAds(Ref<SceneLoaderLink> asker) {
    // Stored first because HandleOnAdClosed and AdFailCheck read it later; a newer request
    // overwrites it, so they call the latest asker.
    loadCtrl = asker;
    if (adsOff()) {  // as if the interstitial had closed at once
        if (SceneLoaderLink* l = loadCtrl.get()) l->LoadSceneAfterAdMobAd();
        return;
    }
    // None before the first level has been played: not at launch, not on the way to the first level.
    if (levelPlayed && interstitial && interstitial->isLoaded()) interstitial->show();
    CallIntilAd();
    // Set whether or not an ad was shown, so a network that never answers cannot hold up the scene
    // change.
    invoke("AdFailCheck", 5);
}

// The empty reference also clears an earlier asker, which then gets no call.
void AdMobManager::ShowInterstetialAds() { ShowInterstetialAds({}); }

void AdMobManager::CallIntilAd() {
    RequestInterstitial();
    if (levelPlayed && interstitial->isLoaded()) interstitial->show();
    else RequestInterstitial();
}

void AdMobManager::AdFailCheck() {
    if (SceneLoaderLink* l = loadCtrl.get()) l->LoadSceneAfterAdMobAd();
}

void AdMobManager::HandleOnAdLoaded() {
    Engine::current()->log("Banner Loaded");
    bannerRetry = kFirstRetry;
}

void AdMobManager::HandleOnAdFailedToLoad(const std::string&) {
    Engine::current()->log("banner Failed to load");
    // The pause is the value before doubling: failures in a row wait 1, 2, 4, 8, 16, 32 and then
    // 60 s, as 64 is cut to kLongestRetry.
    invoke("RequestBanner", bannerRetry);
    bannerRetry = std::min(kLongestRetry, bannerRetry * 2);
}

void AdMobManager::HandleOnAdOpened() { Engine::current()->log("HandleAdOpened event received"); }

void AdMobManager::HandleOnAdLeavingApplication() {
    Engine::current()->log("HandleAdLeavingApplication event received");
}

void AdMobManager::HandleOnAdLoaded1() {
    Engine::current()->log("Interstetial Loaded");
    interstitialRetry = kFirstRetry;
}

void AdMobManager::HandleOnAdFailedToLoad1(const std::string&) {
    Engine::current()->log("interstetial Failed");
    // Leaving here also skips the doubling, so several failures during one wait lengthen the pause
    // once.
    if (interstitialRetryDue) return;  // the retry already waiting asks for a fresh one
    interstitialRetryDue = true;
    invoke("RetryInterstitial", interstitialRetry);
    interstitialRetry = std::min(kLongestRetry, interstitialRetry * 2);
}

void AdMobManager::RetryInterstitial() {
    // Cleared before the new request, or a failure of that request would be taken for one already
    // waiting and start no retry.
    interstitialRetryDue = false;
    if (!interstitial || !interstitial->isLoaded()) RequestInterstitial();  // one may have loaded meanwhile
}

void AdMobManager::HandleOnAdClosed() {
    Engine::current()->log("HandleAdClosed event received");
    if (SceneLoaderLink* l = loadCtrl.get()) l->LoadSceneAfterAdMobAd();
}

YT_COMPONENT(AdMobManager);

}  // namespace yt
