// The advertising layer: an ad network behind an interface, so that a real
// network can stand behind it on a phone. Here it is our own demo network: a
// house banner across the top of the screen and a full-screen house
// interstitial with a close button, each "loaded" after a short delay.
//
// Settings (content/settings.json): "adMode" chooses the network's behaviour:
//   demo      loads succeed after a short delay (the default)
//   offline   every load fails, as with no network
//   scripted  loads wait until a test completes them
//   none      the game ships without ads: the ad manager asks this network for nothing
// Initialisation also takes the treatment ad networks offer for children's
// apps: "adChildDirected" (default true) and "adMaxContentRating" (default "G").
//
// Events are delivered on the main loop, from the network's frame step, never
// from inside the call that caused them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/members.h"

namespace yt {

struct AdConfig {
    std::string applicationId;
    bool childDirected = true;
    std::string maxContentRating = "G";
};

class BannerView {
public:
    std::function<void()> onLoaded, onOpening, onLeavingApplication;
    std::function<void(const std::string&)> onFailedToLoad;
    virtual ~BannerView() = default;
    virtual void load() = 0;  // with a request without options
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool visible() const = 0;
    virtual const std::string& unitId() const = 0;
};

class Interstitial {
public:
    std::function<void()> onLoaded, onClosed;
    std::function<void(const std::string&)> onFailedToLoad;
    virtual ~Interstitial() = default;
    virtual void load() = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual const std::string& unitId() const = 0;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual void initialize(const AdConfig& config) = 0;
    virtual bool initialized() const = 0;
    // A banner of the full screen width (height chosen by the network) at the top.
    virtual std::shared_ptr<BannerView> createBanner(const std::string& unitId) = 0;
    virtual std::shared_ptr<Interstitial> createInterstitial(const std::string& unitId) = 0;
};

// The network of this engine (the demo network, in the mode the settings choose).
AdNetwork& adNetwork(Engine& e);

// The demo network. Scripted mode lets a test decide what each pending load does.
class DemoAdNetwork : public AdNetwork, public System {
public:
    enum class Mode { Demo, Offline, Scripted };
    explicit DemoAdNetwork(Engine& e);

    void initialize(const AdConfig& config) override;
    bool initialized() const override { return initialized_; }
    std::shared_ptr<BannerView> createBanner(const std::string& unitId) override;
    std::shared_ptr<Interstitial> createInterstitial(const std::string& unitId) override;
    void step(float dt, float unscaledDt) override;

    Mode mode() const { return mode_; }
    void setMode(Mode m) { mode_ = m; }
    const AdConfig& config() const { return config_; }
    float bannerLoadSeconds = 0.6f;
    float interstitialLoadSeconds = 1.0f;

    // Scripted mode and tests.
    int pendingLoads() const;
    void completeBanner(bool ok);        // the oldest pending banner load
    void completeInterstitial(bool ok);  // the oldest pending interstitial load
    bool interstitialShowing() const;
    void closeInterstitial();  // what the close button does
    void clickBanner();        // opening, then leaving the application
    int bannerRequests = 0, interstitialRequests = 0;

private:
    friend class DemoBanner;
    friend class DemoInterstitial;
    struct Pending {
        std::weak_ptr<void> ad;
        bool banner;
        float wait;
        std::function<void(bool)> finish;
    };
    void queue(std::function<void()> event);
    void schedule(bool banner, std::weak_ptr<void> ad, std::function<void(bool)> finish);
    void updateOverlay();
    ObjectRef overlay();

    Engine& engine_;
    Mode mode_ = Mode::Demo;
    AdConfig config_;
    bool initialized_ = false;
    std::vector<Pending> pending_;
    std::vector<std::function<void()>> events_;
    std::weak_ptr<BannerView> shownBanner_;
    std::shared_ptr<Interstitial> showing_;
    ObjectRef overlay_;
};

// The overlay's close button and banner call these by name.
class DemoAdOverlay : public Component {
    YT_CLASS(DemoAdOverlay, Component)
public:
    YT_METHOD(void, CloseInterstitial);
    YT_METHOD(void, BannerPressed);
};

}  // namespace yt
