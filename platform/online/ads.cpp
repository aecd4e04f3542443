/*
 * Simulates an ad network without any real one: ads hand their load requests to a shared pending
 * list, and the frame step counts these down and finishes them. Finishing a load, closing an
 * interstitial or clicking the banner puts the game's handlers on an event queue, which the same
 * step empties, so handlers run outside the call that raised them. What is on screen follows from
 * two pointers, the banner last shown and the interstitial now showing, which are turned into
 * active or inactive overlay objects after each change. The overlay's buttons lead back into the
 * network by object, component and method name.
 */
#include "platform/online/ads.h"

#include <algorithm>

#include "platform/ui.h"

namespace yt {

namespace {
void traceAd(Engine& e, const char* ev, const char* action, const std::string& unit) {
    Trace::Fields f;
    f["action"] = action;
    f["unit"] = unit;
    e.traceEvent(ev, f);
}
}  // namespace

// Must be owned by a shared_ptr, as createBanner makes it: load() and show() call
// shared_from_this(), which throws std::bad_weak_ptr otherwise.
class DemoBanner : public BannerView, public std::enable_shared_from_this<DemoBanner> {
public:
    DemoBanner(DemoAdNetwork& n, std::string unit) : net_(n), unit_(std::move(unit)) {}
    void load() override {
        ++net_.bannerRequests;
        // Held weakly so that a pending load does not keep a dropped banner alive. The raw `this`
        // is touched only after lock() succeeds, and `me` then keeps the object alive to the end
        // of the callback.
        std::weak_ptr<DemoBanner> self = shared_from_this();
        net_.schedule(true, self, [self, this](bool ok) {
            auto me = self.lock();
            if (!me) return;
            traceAd(net_.engine_, "banner", ok ? "loaded" : "failed", unit_);
            if (ok) {
                loaded_ = true;
                net_.updateOverlay();
                if (onLoaded) net_.queue(onLoaded);
            } else if (onFailedToLoad) {
                // The handler is copied into the event, which therefore does not refer to the
                // banner; the banner may be gone by the time the queue runs.
                auto fn = onFailedToLoad;
                net_.queue([fn] { fn("no ad available"); });
            }
        });
    }
    void show() override {
        visible_ = true;
        // The banner shown last takes the single slot, and only weakly. Showing before the load
        // has finished is fine: visible_ is remembered, and the load's own updateOverlay() brings
        // the picture up later.
        net_.shownBanner_ = shared_from_this();
        traceAd(net_.engine_, "banner", "show", unit_);
        net_.updateOverlay();
    }
    void hide() override {
        visible_ = false;
        traceAd(net_.engine_, "banner", "hide", unit_);
        net_.updateOverlay();
    }
    bool visible() const override { return visible_; }
    bool loaded() const { return loaded_; }
    const std::string& unitId() const override { return unit_; }

private:
    DemoAdNetwork& net_;
    std::string unit_;
    bool visible_ = false, loaded_ = false;
};

class DemoInterstitial : public Interstitial, public std::enable_shared_from_this<DemoInterstitial> {
public:
    DemoInterstitial(DemoAdNetwork& n, std::string unit) : net_(n), unit_(std::move(unit)) {}
    void load() override {
        ++net_.interstitialRequests;
        traceAd(net_.engine_, "interstitial", "request", unit_);
        std::weak_ptr<DemoInterstitial> self = shared_from_this();
        net_.schedule(false, self, [self, this](bool ok) {
            auto me = self.lock();
            if (!me) return;
            traceAd(net_.engine_, "interstitial", ok ? "loaded" : "failed", unit_);
            if (ok) {
                loaded_ = true;
                if (onLoaded) net_.queue(onLoaded);
            } else if (onFailedToLoad) {
                auto fn = onFailedToLoad;
                net_.queue([fn] { fn("no ad available"); });
            }
        });
    }
    bool isLoaded() const override { return loaded_; }
    void show() override {
        // A refused call leaves loaded_ untouched, so an ad turned away because another is showing
        // can still be shown afterwards.
        if (!loaded_ || net_.showing_) return;
        loaded_ = false;  // an interstitial shows once
        // This is an owning pointer, unlike the banner's: the ad lives until closeInterstitial()
        // even if the game drops its own reference.
        net_.showing_ = shared_from_this();
        traceAd(net_.engine_, "interstitial", "show", unit_);
        net_.updateOverlay();
    }
    const std::string& unitId() const override { return unit_; }

private:
    DemoAdNetwork& net_;
    std::string unit_;
    bool loaded_ = false;
};

DemoAdNetwork::DemoAdNetwork(Engine& e) : engine_(e) {
    // "demo" and "none" both leave mode_ at Demo. An unknown word is reported and also runs as
    // Demo.
    std::string m = e.settings().get(setting::adMode);
    if (m == "offline") mode_ = Mode::Offline;
    else if (m == "scripted") mode_ = Mode::Scripted;
    else if (m != "demo" && m != "none") e.contentError("unknown ad mode \"" + m + "\"; using the demo network");
}

AdNetwork& adNetwork(Engine& e) { return e.system<DemoAdNetwork>(); }

void DemoAdNetwork::initialize(const AdConfig& config) {
    config_ = config;
    initialized_ = true;
    engine_.log("ads: demo network ready (" + std::string(config.childDirected ? "child-directed" : "general") +
                ", content up to " + config.maxContentRating + ")");
}

std::shared_ptr<BannerView> DemoAdNetwork::createBanner(const std::string& unitId) {
    traceAd(engine_, "banner", "create", unitId);
    // The caller becomes the only owner; once it lets go, the banner's pending loads are discarded
    // by the next step().
    return std::make_shared<DemoBanner>(*this, unitId);
}

std::shared_ptr<Interstitial> DemoAdNetwork::createInterstitial(const std::string& unitId) {
    return std::make_shared<DemoInterstitial>(*this, unitId);
}

void DemoAdNetwork::queue(std::function<void()> event) { events_.push_back(std::move(event)); }

// Entries are appended, so the list stays in request order, which the complete functions rely on
// to find the oldest. The wait is fixed here from the current mode, whereas success is decided
// from the mode at the time the load finishes.
void DemoAdNetwork::schedule(bool banner, std::weak_ptr<void> ad, std::function<void(bool)> finish) {
    float wait = banner ? bannerLoadSeconds : interstitialLoadSeconds;
    if (mode_ == Mode::Offline) wait = 0.5f;  // as long as a request takes to fail without a network
    // A negative wait marks a load that step() does not count down; it stays until
    // completeBanner() or completeInterstitial() picks it.
    pending_.push_back({std::move(ad), banner, mode_ == Mode::Scripted ? -1.0f : wait, std::move(finish)});
}

void DemoAdNetwork::step(float dt, float) {
    // Loads that are due finish, then the events raised so far are delivered.
    std::vector<Pending> done;
    // The index moves on only when an entry stays, because erasing slides the next one into place
    // i.
    for (size_t i = 0; i < pending_.size();) {
        Pending& p = pending_[i];
        if (p.ad.expired()) {
            pending_.erase(pending_.begin() + static_cast<long>(i));
            continue;
        }
        if (p.wait >= 0) {
            // With a wait of 0.6 and steps of 0.25 the rest goes 0.35, 0.10, -0.15, so the load
            // finishes on the third step.
            p.wait -= dt;
            if (p.wait <= 0) {
                // Due loads are moved out first and finished after the loop, so no finish callback
                // runs while pending_ is being walked.
                done.push_back(std::move(p));
                pending_.erase(pending_.begin() + static_cast<long>(i));
                continue;
            }
        }
        ++i;
    }
    for (Pending& p : done) p.finish(mode_ == Mode::Demo);
    std::vector<std::function<void()>> events;
    // Swapping gives handlers an empty queue to add to: an event raised by a handler waits for the
    // next step instead of changing the vector under the loop. Events from loads finished just
    // above are still delivered in this step.
    events.swap(events_);
    for (auto& ev : events) ev();
}

int DemoAdNetwork::pendingLoads() const {
    int n = 0;
    // Entries of destroyed ads stay in the list until the next step() and are not counted.
    for (const Pending& p : pending_) n += p.ad.expired() ? 0 : 1;
    return n;
}

// Takes the entry out before finishing it and does nothing when no live banner load is pending.
// The ad's state changes at once, but its handler waits for the next step().
void DemoAdNetwork::completeBanner(bool ok) {
    for (size_t i = 0; i < pending_.size(); ++i)
        if (pending_[i].banner && !pending_[i].ad.expired()) {
            Pending p = std::move(pending_[i]);
            pending_.erase(pending_.begin() + static_cast<long>(i));
            p.finish(ok);
            return;
        }
}

void DemoAdNetwork::completeInterstitial(bool ok) {
    for (size_t i = 0; i < pending_.size(); ++i)
        if (!pending_[i].banner && !pending_[i].ad.expired()) {
            Pending p = std::move(pending_[i]);
            pending_.erase(pending_.begin() + static_cast<long>(i));
            p.finish(ok);
            return;
        }
}

bool DemoAdNetwork::interstitialShowing() const { return showing_ != nullptr; }

void DemoAdNetwork::closeInterstitial() {
    if (!showing_) return;
    // Moving the pointer out empties showing_, so updateOverlay() hides the picture, while
    // `closed` keeps the ad alive for the lines below.
    std::shared_ptr<Interstitial> closed = std::move(showing_);
    traceAd(engine_, "interstitial", "closed", closed->unitId());
    updateOverlay();
    if (closed->onClosed) queue(closed->onClosed);
}

void DemoAdNetwork::clickBanner() {
    auto b = shownBanner_.lock();
    if (!b || !b->visible()) return;
    // Both handlers are only queued, in this order, so the link is opened before either of them
    // runs.
    if (b->onOpening) queue(b->onOpening);
    if (b->onLeavingApplication) queue(b->onLeavingApplication);
    engine_.openUrl(engine_.settings().get(setting::houseAdLink));
}

// ---- the overlay that shows the house ads ------------------------------------------

ObjectRef DemoAdNetwork::overlay() {
    if (overlay_) return overlay_;
    SceneObject& root = engine_.createObject("AdOverlay");
    root.keepAcrossScenes();
    root.add<Canvas>()->order = 1000;  // above every scene's own UI
    root.add<DemoAdOverlay>();
    // Uses the named sprite when the assets have it and a plain yellow area otherwise, so the
    // overlay also works without the artwork.
    auto picture = [&](SceneObject& o, const char* sprite) {
        Ref<Image> im = o.add<Image>();
        if (engine_.assets().hasSprite(sprite)) im->sprite = engine_.assets().sprite(sprite);
        else im->color = {0.99f, 0.85f, 0.3f, 1};
        im->raycastTarget = true;
        return im;
    };
    SceneObject& banner = engine_.createObject("Banner", root.ref());
    UIRect& br = banner.addRect();
    // Anchored to both top corners with no extra width, the strip spans the screen; the pivot on
    // its upper edge makes its 150 units of height hang downwards.
    br.anchorMin = {0, 1};
    br.anchorMax = {1, 1};
    br.pivot = {0.5f, 1};
    br.sizeDelta = {0, 150};
    picture(banner, "banner_house");
    Ref<Button> bb = banner.add<Button>();
    // The names must match the root object created above, the registered component and its
    // YT_METHOD; renaming one without the others breaks the button.
    bb->onClick = {"AdOverlay", "DemoAdOverlay", "BannerPressed", {}};
    bb->highlighted = false;  // a grown-ups' thing: the keys never lead a child there

    SceneObject& full = engine_.createObject("Interstitial", root.ref());
    UIRect& fr = full.addRect();
    fr.anchorMin = {0, 0};
    fr.anchorMax = {1, 1};
    fr.sizeDelta = {0, 0};
    picture(full, "interstitial_house")->preserveAspect =
        true;  // in its own shape on any screen, over the loading panel
    SceneObject& close = engine_.createObject("Close", full.ref());
    UIRect& cr = close.addRect();
    // Pinned by its own top right corner, then moved 30 units inwards on both axes.
    cr.anchorMin = cr.anchorMax = {1, 1};
    cr.pivot = {1, 1};
    cr.sizeDelta = {130, 130};
    cr.anchoredPosition = {-30, -30};
    Ref<Image> ci = close.add<Image>();
    if (engine_.assets().hasSprite("btn_close")) ci->sprite = engine_.assets().sprite("btn_close");
    else ci->color = {1, 0.35f, 0.37f, 1};
    Ref<Button> cb = close.add<Button>();
    cb->onClick = {"AdOverlay", "DemoAdOverlay", "CloseInterstitial", {}};
    // It is an advertisement, and says so as the strip and the promotion do.
    SceneObject& mark = engine_.createObject("AdMark", full.ref());
    UIRect& mr = mark.addRect();
    mr.anchorMin = mr.anchorMax = {0, 1};
    mr.pivot = {0, 1};
    mr.sizeDelta = {104, 56};
    mr.anchoredPosition = {30, -30};
    Ref<Image> mi = mark.add<Image>();
    if (engine_.assets().hasSprite("ad_mark")) mi->sprite = engine_.assets().sprite("ad_mark");
    else mi->color = {1, 1, 1, 1};

    // Both start hidden; updateOverlay() switches them on by these child names.
    banner.setActive(false);
    full.setActive(false);
    overlay_ = root.ref();
    return overlay_;
}

void DemoAdNetwork::updateOverlay() {
    SceneObject* root = overlay().get();
    if (!root) return;
    // The cast holds because DemoBanner::show() is the only place that fills shownBanner_.
    auto b = std::static_pointer_cast<DemoBanner>(shownBanner_.lock());
    bool showBanner = b && b->visible() && b->loaded();
    // The active state is set only when it differs, so repeated calls change nothing.
    if (SceneObject* o = root->findChild("Banner").get(); o && o->activeSelf() != showBanner) o->setActive(showBanner);
    bool showFull = showing_ != nullptr;
    if (SceneObject* o = root->findChild("Interstitial").get(); o && o->activeSelf() != showFull)
        o->setActive(showFull);
}

void DemoAdOverlay::CloseInterstitial() {
    if (Engine* e = Engine::current()) e->system<DemoAdNetwork>().closeInterstitial();
}

void DemoAdOverlay::BannerPressed() {
    if (Engine* e = Engine::current()) e->system<DemoAdNetwork>().clickBanner();
}

YT_COMPONENT(DemoAdOverlay);

}  // namespace yt
