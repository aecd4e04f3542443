// Every child can play: each level, and the way there from the start scene,
// played to its end with Tab and Enter alone, and again with one switch (the
// highlight moving by itself, one key choosing), at 16:9 and at 4:3. The
// player looks only at where the highlight is, as a child looks at the ring:
// on the menus it stops on the button it wants; in a level on the ready thing
// (the highlight's first stop), and when that brings nothing new on whatever
// it has chosen least.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "platform/ui.h"
#include "support/case_name.h"
#include "support/fixture.h"

namespace yt::test {
namespace {

using J = nlohmann::json;

struct KeyPlayer {
    GameScene& g;
    bool oneSwitch;
    std::map<std::string, int> chosen;
    int keys = 0;

    void key(Key k) {
        g.e().input().keyDown(k);
        ++keys;
        g.frames(1);
    }
    bool on(const SceneObject& o) {
        SceneObject* f = g.e().focused().get();
        return f == &o;
    }
    // Brings the highlight to `o` and chooses it: Tab until it is there, or
    // with the switch waits for it to come by; then Enter (or the switch).
    bool choose(SceneObject& o) {
        size_t stops = g.e().focusable().size() + 1;
        if (oneSwitch) {
            // The scan passes every stop once in stops x 0.3 s.
            for (int f = 0; f < int(stops * 20) + 60 && !on(o); ++f) g.frames(1);
        } else {
            if (!g.e().focused().isSet()) key(Key::Tab);
            for (size_t i = 0; i < stops && !on(o); ++i) key(Key::Tab);
        }
        if (!on(o)) return false;
        ++chosen[o.path()];
        key(oneSwitch ? Key::Space : Key::Enter);
        return true;
    }
};

bool leaves(const std::string& p) {  // what takes the child out of the level, or to grown-ups' things
    for (const char* w : {"Home", "MoreGames", "AdOverlay", "evelUp", "Back"})
        if (p.find(w) != std::string::npos) return true;
    return false;
}

struct Case {
    const char* what;
    const char* level;
    int w, h;
    bool oneSwitch;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class KeysPlay : public ::testing::TestWithParam<Case> {};

TEST_P(KeysPlay, FromTheStartSceneToTheLevelsEnd) {
    const Case& c = GetParam();
    std::vector<std::pair<std::string, std::string>> settings;
    if (c.oneSwitch) settings.push_back({"switchScan", "0.3"});
    GameScene g("Start", c.w, c.h, settings);
    KeyPlayer p{g, c.oneSwitch};
    std::string level = c.level;
    auto ended = [&] {
        if (level == "DressUp")  // no level-up menu: the girl is dressed in every category
            return g.count({{"ev", "active"}, {"object", "Level/Kid/Ribbon"}, {"value", true}}) > 0 &&
                   g.count({{"ev", "active"}, {"object", "Level/Kid/Box"}, {"value", true}}) > 0;
        return g.count({{"ev", "flag"}, {"flag", "levelUpIn"}}) > 0;
    };
    std::vector<ObjectRef> before;
    for (int step = 0; step < 400 && !ended(); ++step) {
        g.frames(30);
        const std::string& scene = g.e().sceneName();
        std::vector<ObjectRef> now = g.e().focusable();
        std::string want = scene == "MainScene" ? "Canvas/Play" : scene == "Selection" ? "Canvas/" + level : "";
        SceneObject* target = nullptr;
        if (!want.empty()) {
            for (ObjectRef r : now)
                if (r->path() == want) target = r.get();
        } else if (scene == level || scene == "Level3Part") {
            // The ready thing when something new is ready; else what was chosen least.
            for (ObjectRef r : now)
                if (!leaves(r->path()) && (!target || p.chosen[r->path()] < p.chosen[target->path()]))
                    target = r.get();
            if (!now.empty() && now != before && !leaves(now.front()->path())) target = now.front().get();
        }
        before = now;
        if (target) p.choose(*target);
    }
    if (getenv("YT_KEYS_LOG")) for (auto& e : g.events) if (e["ev"]=="scene"||e["ev"]=="focus"||e["ev"]=="click"||e["ev"]=="tapToPlay") std::cerr << e.dump() << "\n";
    EXPECT_TRUE(ended()) << "in " << g.e().sceneName() << " after " << p.keys << " keys";
    EXPECT_EQ(g.count({{"ev", "press"}}) + g.count({{"ev", "click"}}) > 0, true);
    EXPECT_GT(g.count({{"ev", "focus"}, {"action", "choose"}}), 0u);
    EXPECT_TRUE(g.contentErrors().empty()) << g.contentErrors().front();
}

const Case kCases[] = {
    {"Supermarket two keys 16:9", "Supermarket", 1920, 1080, false},
    {"Supermarket two keys 4:3", "Supermarket", 1440, 1080, false},
    {"Supermarket one switch 16:9", "Supermarket", 1920, 1080, true},
    {"Supermarket one switch 4:3", "Supermarket", 1440, 1080, true},
    {"Burger two keys 16:9", "Burger", 1920, 1080, false},
    {"Burger two keys 4:3", "Burger", 1440, 1080, false},
    {"Burger one switch 16:9", "Burger", 1920, 1080, true},
    {"Burger one switch 4:3", "Burger", 1440, 1080, true},
    {"Nuggets two keys 16:9", "Nuggets", 1920, 1080, false},
    {"Nuggets two keys 4:3", "Nuggets", 1440, 1080, false},
    {"Nuggets one switch 16:9", "Nuggets", 1920, 1080, true},
    {"Nuggets one switch 4:3", "Nuggets", 1440, 1080, true},
    {"DressUp two keys 16:9", "DressUp", 1920, 1080, false},
    {"DressUp two keys 4:3", "DressUp", 1440, 1080, false},
    {"DressUp one switch 16:9", "DressUp", 1920, 1080, true},
    {"DressUp one switch 4:3", "DressUp", 1440, 1080, true},
    {"Lunchbox two keys 16:9", "Lunchbox", 1920, 1080, false},
    {"Lunchbox two keys 4:3", "Lunchbox", 1440, 1080, false},
    {"Lunchbox one switch 16:9", "Lunchbox", 1920, 1080, true},
    {"Lunchbox one switch 4:3", "Lunchbox", 1440, 1080, true},
};

INSTANTIATE_TEST_SUITE_P(Levels, KeysPlay, ::testing::ValuesIn(kCases), CaseName());

}  // namespace
}  // namespace yt::test
