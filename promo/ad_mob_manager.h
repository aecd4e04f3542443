// The ad manager: the one component that talks to the ad network. It lives
// for the whole game, keeps a banner at the top of the screen and an
// interstitial loaded, and shows the interstitial when the scene loader
// changes scenes; when it closes, or 5 s after it was asked for, it tells
// the scene loader to go on.
#pragma once

#include <memory>

#include "platform/members.h"
#include "platform/online/ads.h"
#include "promo/scene_loader_link.h"

namespace yt {

class AdMobManager : public Component {
    YT_CLASS(AdMobManager, Component)
public:
    std::shared_ptr<BannerView> bannerView;
    std::shared_ptr<Interstitial> interstitial;
    Ref<SceneLoaderLink> loadCtrl;  // the loader that asked for the interstitial last

    static inline Ref<AdMobManager> instance;
    static Ref<AdMobManager> Instance() { return instance; }

    void onCreate() override;
    void onStart() override;

    // adMode "none": the game ships without ads: no network, no banner, no
    // interstitial, no house ad, no strip and no promotion; the scene flow goes
    // on as if each ad had closed at once.
    static bool adsOff();
    // What the network is told of the audience: child-directed (adChildDirected,
    // true when absent) and the highest content rating (adMaxContentRating: G,
    // PG, T or MA; G when absent or unknown).
    static AdConfig adConfig(Engine& e);
    // Set when a level has started (the level kit): no interstitial before it.
    bool levelPlayed = false;

    YT_METHOD(void, showBanner);
    YT_METHOD(void, RemoveBannerAd);
    // Shows the interstitial if one is loaded, asks for the next, and calls
    // `asker` back when it closes, or 5 s from now in any case.
    void ShowInterstetialAds(Ref<SceneLoaderLink> asker);
    YT_METHOD(void, ShowInterstetialAds);  // bound by name: nobody to call back

    YT_METHOD(void, RequestBanner);
    YT_METHOD(void, RequestInterstitial);
    void CallIntilAd();

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdLeavingApplication();
    void HandleOnAdLoaded1();
    void HandleOnAdFailedToLoad1(const std::string& message);
    void HandleOnAdClosed();

    // A failed load is asked for again after a pause that doubles from 1 s
    // up to a minute, and starts again at 1 s after a load succeeds. Scene
    // changes ask for interstitials too: while a retry waits, their failures
    // start no other, and the retry keeps one that has loaded meanwhile.
    static constexpr float kFirstRetry = 1, kLongestRetry = 60;
    float bannerRetry = kFirstRetry, interstitialRetry = kFirstRetry;
    bool interstitialRetryDue = false;
    YT_METHOD(void, RetryInterstitial);
    YT_METHOD(void, AdFailCheck);  // 5 s after an interstitial was asked for: the asker goes on
};

}  // namespace yt
