/*
 * Builds feed addresses, starts size-capped fetches and lets a sequence wait for their end. An
 * empty address tells the loader to stop before fetching.
 */
#include "promo/feed.h"

#include "promo/ad_mob_manager.h"

namespace yt {

std::string feedAddress(Engine& e, const std::string& path) {
    if (AdMobManager::adsOff()) {
        e.log("no ads (adMode none): " + path + " is not fetched");
        return {};
    }
    std::string base = e.settings().get(setting::feedHost);
    if (base.empty()) {
        // As shipped: no host, so nothing leaves the machine until a studio sets its own.
        e.log("no feed host set (feedHost): " + path + " is not fetched");
        return {};
    }
    // A base that names its scheme keeps it. Either way it now contains a colon, so stripping
    // slashes cannot empty the string.
    if (base.find("://") == std::string::npos) base = "https://" + base;
    while (base.back() == '/') base.pop_back();
    return base + path;
}

namespace {
std::shared_ptr<const HttpRequest> fetch(Component& owner, const std::string& url, const setting::Number& cap) {
    Engine& e = *Engine::current();
    auto bytes = static_cast<size_t>(e.settings().get(cap));
    // The owner goes along so that the client can end the transfer once that component is gone.
    return e.system<Http>().get(url, bytes, Ref<Component>(&owner));
}
}  // namespace

std::shared_ptr<const HttpRequest> fetchFeed(Component& owner, const std::string& url) {
    return fetch(owner, url, setting::feedMaxBytes);
}

std::shared_ptr<const HttpRequest> fetchPicture(Component& owner, const std::string& url) {
    return fetch(owner, url, setting::pictureMaxBytes);
}

void Arrival::await_suspend(Sequence::Handle h) const noexcept {
    // The condition copies the pointer instead of capturing this, so it does not depend on the
    // Arrival temporary still existing.
    const HttpRequest* r = req;
    if (Engine* e = Engine::current()) e->scheduleUntil(h, [r] { return r->done(); });
}

bool Arrival::await_resume() const {
    if (!req->failed()) return true;
    Engine::current()->log("Error");
    return false;
}

}  // namespace yt
