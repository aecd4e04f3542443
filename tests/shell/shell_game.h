// The shell's tests: a game with the ad network in the mode a test wants and
// no promotion feed, on the test content or on the game's own (with its kept
// objects, as the game starts), and the trace read the way these tests read it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "promo/ad_mob_manager.h"
#include "support/fixture.h"

namespace yt::test {

struct ShellGame : TestGame {
    explicit ShellGame(const std::string& scene, const std::string& adMode = "scripted",
                       const std::string& content = "", const std::map<std::string, std::string>& settings = {})
        : TestGame("", 1920, 1080, content) {
        e().settings().set("adMode", adMode);
        e().settings().set("feedHost", "");  // the feeds are refused at once: nothing leaves the machine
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
    void click(const std::string& path) {  // press and release on a button, a frame each
        press(screenOf(path));
        frames(1);
        release();
        frames(1);
    }
    void back() {
        e().input().keyDown(Key::Back);
        frames(1);
    }

    // Events of one kind whose fields include all of `match`, from event number `from` on.
    std::vector<Trace::Fields> find(const std::string& ev, const Trace::Fields& match = {}, size_t from = 0) const {
        std::vector<Trace::Fields> out;
        for (size_t i = from; i < events.size(); ++i) {
            const Trace::Fields& f = events[i];
            bool all = f["ev"] == ev;
            for (const auto& [key, value] : match.items()) all = all && f.contains(key) && f[key] == value;
            if (all) out.push_back(f);
        }
        return out;
    }
    // Frame of the first such event, -1 if none.
    int64_t frameOf(const std::string& ev, const Trace::Fields& match = {}, size_t from = 0) const {
        auto all = find(ev, match, from);
        return all.empty() ? -1 : all.front()["frame"].get<int64_t>();
    }
    int64_t frame() const { return engine->frameCount(); }  // the frame that ran last
};

}  // namespace yt::test
