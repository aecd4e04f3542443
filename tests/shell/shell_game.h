// The shell's tests: a game with the ad network in the mode a test wants and
// no promotion feed, on the test content or on the game's own (with its kept
// objects, as the game starts).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/online/ads.h"
#include "promo/ad_mob_manager.h"
#include "support/fixture.h"

namespace yt::test {

struct ShellGame : TestGame {
    explicit ShellGame(const std::string& scene, const std::string& adMode = "scripted",
                       const std::string& content = "", const std::map<std::string, std::string>& settings = {})
        : TestGame("", 1920, 1080, content) {
        e().settings().set("adMode", adMode);
        e().settings().set("feedHost", "");  // no feed host: nothing is fetched, nothing leaves the machine
        for (const auto& [k, v] : settings) e().settings().set(k, v);
        if (!content.empty()) e().addScene("Persistent");
        e().loadSceneNow(scene);
        frames(1);  // start-up
    }

    DemoAdNetwork& ads() { return e().system<DemoAdNetwork>(); }
    AdMobManager& manager() { return *AdMobManager::Instance(); }
    bool bannerShown() const {
        AdMobManager* m = AdMobManager::Instance().get();
        return m && m->bannerView && m->bannerView->visible();
    }
    bool active(const std::string& path) const { return obj(path)->activeSelf(); }
    void back() {
        e().input().keyDown(Key::Back);
        frames(1);
    }
};

}  // namespace yt::test
