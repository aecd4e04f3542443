// Tapping to play, for the youngest: with the "tapToPlay" setting a tap on
// the thing that is ready sends it along a glide to where the hint hand
// points, and the level goes on as if it had been carried there. Each level
// is played by taps alone, a tap a little beside the ready thing, as small
// fingers land; without the setting a tap leaves it at home.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui.h"
#include "support/case_name.h"
#include "support/fixture.h"

namespace yt::test {
namespace {

using J = nlohmann::json;

// What a child could tap now, the most lately made ready first: the world
// things that take presses, then the level's own buttons (not the ads, not
// the more-games strip).
std::vector<ObjectRef> tappable(TestGame& g) {
    std::vector<std::pair<int64_t, ObjectRef>> found;
    g.e().forEachObject(
        [&](SceneObject& o) {
            if (o.isUI() || !o.activeInHierarchy()) return;
            Ref<BoxTrigger> t = o.trigger();
            if (!t || !t->enabled()) return;
            for (const Ref<Component>& c : o.components())
                if (c->enabled() && c->takesPresses()) {
                    found.push_back({g.frameOf("trigger", {{"object", o.path()}, {"enabled", true}}), o.ref()});
                    return;
                }
        },
        false);
    for (size_t i = 0; i < found.size(); ++i)  // the last time each was made ready
        for (const J& ev : g.find("trigger", {{"object", found[i].second->path()}, {"enabled", true}}))
            found[i].first = ev["frame"].get<int64_t>();
    std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::vector<ObjectRef> out;
    for (auto& f : found) out.push_back(f.second);
    g.e().forEachObject(
        [&](SceneObject& o) {
            Ref<Button> b = o.button();
            const std::string& p = o.path();
            if (o.activeInHierarchy() && b && b->reachable() && p.find("MoreGames") == std::string::npos &&
                p.find("AdOverlay") == std::string::npos && p.find("evelUp") == std::string::npos)
                out.push_back(o.ref());
        },
        false);
    return out;
}

struct Level {
    const char* scene;
    J end;  // the event that says the level is done
};
void PrintTo(const Level& l, std::ostream* os) { *os << l.scene; }

class TapToPlay : public ::testing::TestWithParam<Level> {};

TEST_P(TapToPlay, EveryStepOfTheLevelIsPlayedByTapsBesideTheReadyThing) {
    const Level& l = GetParam();
    GameScene g(l.scene, 1920, 1080, {{"tapToPlay", "true"}});
    int taps = 0;
    size_t k = 0;  // the newest first, then each of the others in turn
    std::vector<ObjectRef> before;
    for (int second = 0; second < 240 && g.count(l.end) == 0; ++second) {
        g.frames(60);
        std::vector<ObjectRef> now = tappable(g);
        if (now.empty()) continue;
        k = now == before ? k + 1 : 0;
        before = now;
        SceneObject& o = *now[k % now.size()];
        Vec2 at = o.isUI() ? g.screenOf(o.path()) : g.e().worldToScreen(o.position() + Vec3{0.9f, -0.6f, 0});
        g.press(at);
        g.frames(3);
        g.release();
        ++taps;
    }
    EXPECT_GE(g.count(l.end), 1u) << "after " << taps << " taps";
    EXPECT_GT(g.count({{"ev", "tapToPlay"}}), 0u);
    EXPECT_TRUE(g.contentErrors().empty()) << g.contentErrors().front();
}

INSTANTIATE_TEST_SUITE_P(Levels, TapToPlay,
                         ::testing::Values(Level{"Supermarket", {{"ev", "flag"}, {"flag", "levelUpIn"}}},
                                           Level{"Burger", {{"ev", "flag"}, {"flag", "levelUpIn"}}},
                                           Level{"Nuggets", {{"ev", "scene"}, {"name", "Level3Part"}}},
                                           Level{"Lunchbox", {{"ev", "flag"}, {"flag", "levelUpIn"}}}),
                         [](const auto& info) { return std::string(info.param.scene); });

// As shipped a tap is a press and a release: the meat plate stays at home.
// Tapping to play, it glides to the hand over the machine's funnel, seen on
// the way, and goes in.
TEST(TapToPlay, OffAsShippedATapLeavesTheThingAtHome) {
    for (bool on : {false, true}) {
        GameScene g("Nuggets", 1920, 1080, {{"tapToPlay", on ? "true" : "false"}});
        g.toFrame(130);
        Vec3 home = g.obj("Kitchen/meatPlate")->position();
        Vec3 hand = g.obj("Hand")->position();
        g.press(g.screenOf("Kitchen/meatPlate"));
        g.frames(2);
        g.release();
        g.frames(10);
        if (on) {
            Vec3 p = g.obj("Kitchen/meatPlate")->position();
            float along = (p - home).magnitude() / (hand - home).magnitude();
            EXPECT_GT(along, 0.05f) << "on its way";
            EXPECT_LT(along, 0.8f) << "a glide, not a jump";
        }
        g.frames(180);
        EXPECT_EQ(g.count({{"ev", "sequence"}, {"name", "ExitItem"}}), on ? 1u : 0u) << on;
        if (!on) EXPECT_EQ(g.obj("Kitchen/meatPlate")->position(), home);
    }
}

// The wardrobe: a tap on a category, then a tap on a choice sends its copy
// to the hand over the drop area, and the girl wears it, in every category.
// Without the setting the tap's release takes the copy away.
TEST(TapToPlay, TheWardrobeIsDressedByTaps) {
    const char* worn[] = {"Level/Kid/Box", "Level/Kid/Bottle", "Level/Kid/PopCorn", "Level/Kid/Ribbon"};
    for (bool on : {false, true}) {
        GameScene g("DressUp", 1920, 1080, {{"tapToPlay", on ? "true" : "false"}});
        g.toFrame(120 + 62);
        for (int k = 0; k < 4; ++k) {
            g.click("Canvas/GridBtns/" + std::to_string(k));
            g.frames(2);
            std::string choice = "Canvas/Grid" + std::to_string(k) + "/Content/1";
            g.press(g.screenOf(choice));
            g.frames(3);
            g.release();
            g.frames(120);
            ASSERT_TRUE(g.obj(worn[k])) << worn[k];
            EXPECT_EQ(g.obj(worn[k])->activeSelf(), on) << worn[k] << (on ? " tapping to play" : "");
        }
    }
}

// Tapping to play on: a short clumsy drag (1 to 2 units) is still a drag, carried
// and let go where nothing takes it, so it goes home; and a tap that sends the
// thing to a spot where nothing takes it (the hand moved off the funnel) brings
// it home too. Either way it ends exactly at home, never left lying about.
TEST(TapToPlay, AShortDragIsCarriedAndAnUntakenTapGoesHome) {
    struct Case {
        const char* what;
        float dragBy;   // units the finger moves while down
        bool moveHand;  // the hand points where nothing takes the plate
        bool flung;     // a tapToPlay event is expected
    };
    const Case cases[] = {
        {"a drag of 1.2 units", 1.2f, false, false},
        {"a drag of 2 units", 2.0f, false, false},
        {"a tap, the hand over nothing", 0, true, true},
    };
    for (const Case& c : cases) {
        GameScene g("Nuggets", 1920, 1080, {{"tapToPlay", "true"}});
        g.toFrame(130);
        SceneObject& plate = *g.obj("Kitchen/meatPlate");
        Vec3 home = plate.position();
        if (c.moveHand) g.obj("Hand")->setPosition({home.x, home.y - 4, g.obj("Hand")->position().z});
        g.press(g.screenOf("Kitchen/meatPlate"));
        g.frames(2);
        if (c.dragBy > 0) {
            Vec3 to = home + Vec3{0, -c.dragBy, 0};  // down, away from the funnel
            for (int i = 1; i <= 6; ++i) {
                g.moveTo(g.e().worldToScreen(home + (to - home) * (i / 6.0f)));
                g.frames(1);
            }
        }
        g.release();
        g.frames(240);
        EXPECT_EQ(g.count({{"ev", "tapToPlay"}}), c.flung ? 1u : 0u) << c.what;
        EXPECT_EQ(g.count({{"ev", "sequence"}, {"name", "ExitItem"}}), 0u) << c.what;
        EXPECT_EQ(plate.position(), home) << c.what;
    }
}

}  // namespace
}  // namespace yt::test
