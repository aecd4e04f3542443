// The keys and the switch, press by press: the first key only shows the ring
// on the ready thing, Tab goes round, a key pressed many times a frame or
// again before the last choice has lifted, or while the scene changes, does
// what one press does; with the switch the ring steps at the set pace and a
// tap on nothing chooses (on a button it presses the button); and nothing of it is traced until a key is used.
#include <gtest/gtest.h>

#include "platform/ui.h"
#include "support/fixture.h"

namespace yt::test {
namespace {

using J = nlohmann::json;

void key(TestGame& g, Key k, int times = 1) {
    for (int i = 0; i < times; ++i) g.e().input().keyDown(k);
    g.frames(1);
}
std::string focused(TestGame& g) { return g.e().focused().isSet() ? g.e().focused()->path() : ""; }

TEST(Keys, TheFirstKeyShowsTheRingOnTheReadyThingAndTabGoesRound) {
    GameScene g("Lunchbox");
    g.until({{"ev", "trigger"}, {"object", "Level/item1"}, {"enabled", true}});
    g.frames(1);
    EXPECT_FALSE(g.e().focused().isSet());
    key(g, Key::Tab);
    EXPECT_EQ(focused(g), "Level/item1") << "the ready thing first";
    std::vector<ObjectRef> stops = g.e().focusable();
    ASSERT_GT(stops.size(), 1u);
    for (size_t i = 1; i < stops.size(); ++i) {
        key(g, Key::Tab);
        EXPECT_EQ(g.e().focused(), stops[i]) << i;
    }
    key(g, Key::Tab);
    EXPECT_EQ(focused(g), "Level/item1") << "round to the first again";
    EXPECT_EQ(g.count({{"ev", "press"}}), 0u) << "Tab presses nothing";
}

TEST(Keys, ManyPressesInAFrameOrBeforeTheLastLiftedAreOne) {
    GameScene g("Lunchbox");
    g.until({{"ev", "trigger"}, {"object", "Level/item1"}, {"enabled", true}});
    g.frames(1);
    g.e().input().keyDown(Key::Enter);
    g.e().input().keyDown(Key::Space);
    key(g, Key::Enter, 5);
    key(g, Key::Enter);  // the choice lifts in this frame
    g.frames(2);
    EXPECT_EQ(g.count({{"ev", "focus"}, {"action", "choose"}}), 1u);
    EXPECT_EQ(g.count({{"ev", "press"}, {"object", "Level/item1"}}), 1u);
    EXPECT_EQ(g.count({{"ev", "release"}, {"object", "Level/item1"}}), 1u);
    EXPECT_EQ(g.count({{"ev", "tapToPlay"}, {"object", "Level/item1"}}), 1u) << "sent to the hand as a tap";
    EXPECT_EQ(g.frameOf("release"), g.frameOf("press") + 1) << "lifted the next frame, as a tap";
}

// Enter every frame from the play button on, through the change to the
// selection: the play button is clicked once, every choice is one click, and
// the frame the scene changes takes no choice (the play button waits a
// second, then the loader; the ring meanwhile goes on to the other buttons).
TEST(Keys, KeysDuringASceneChangeDoNoMoreThanOnePress) {
    GameScene g("MainScene");
    g.frames(200);
    key(g, Key::Tab);
    ASSERT_EQ(focused(g), "Canvas/Play");
    for (int f = 0; f < 600 && g.count({{"ev", "scene"}, {"name", "Selection"}}) == 0; ++f) key(g, Key::Enter);
    ASSERT_EQ(g.count({{"ev", "scene"}, {"name", "Selection"}}), 1u);
    EXPECT_EQ(g.count({{"ev", "click"}, {"object", "Canvas/Play"}}), 1u);
    Events chosen = g.find("focus", {{"action", "choose"}});
    EXPECT_EQ(g.count({{"ev", "click"}}), chosen.size()) << "a click for each choice, no more";
    int64_t changed = g.frameOf("scene", {{"name", "Selection"}});
    for (const J& c : chosen) EXPECT_NE(c["frame"].get<int64_t>(), changed) << c.dump();
}

TEST(Switch, TheRingStepsAtItsPaceATapOnNothingChoosesATapOnAButtonPressesIt) {
    GameScene g("Lunchbox", 1920, 1080, {{"switchScan", "0.5"}});
    g.until({{"ev", "trigger"}, {"object", "Level/item1"}, {"enabled", true}});
    g.frames(1);
    EXPECT_EQ(focused(g), "Level/item1") << "from the ready thing";
    size_t from = g.events.size();
    g.seconds(2.01);
    Events steps = g.find("focus", {{"action", "scan"}}, from);
    ASSERT_EQ(steps.size(), 4u);
    for (size_t i = 1; i < steps.size(); ++i)
        EXPECT_NEAR(steps[i]["t"].get<double>() - steps[i - 1]["t"].get<double>(), 0.5, 1e-9);
    // Round to the ready thing, then a tap in a corner chooses it.
    for (int f = 0; f < 600 && focused(g) != "Level/item1"; ++f) g.frames(1);
    g.press({5, 5});
    g.frames(1);
    g.release();
    g.frames(2);
    EXPECT_EQ(g.count({{"ev", "focus"}, {"action", "choose"}, {"object", "Level/item1"}}), 1u);
    EXPECT_EQ(g.count({{"ev", "tapToPlay"}, {"object", "Level/item1"}}), 1u);
    EXPECT_EQ(g.count({{"ev", "press"}}), 1u) << "the tap itself pressed nothing";
    // A grown-up's tap on a button is a tap on it.
    g.frames(120);
    g.click("Canvas/MoreGames/Right");
    g.frames(2);
    EXPECT_EQ(g.count({{"ev", "click"}, {"object", "Canvas/MoreGames/Right"}}), 1u);
    EXPECT_EQ(g.count({{"ev", "focus"}, {"action", "choose"}}), 1u);
}

TEST(Keys, NothingOfTheRingIsTracedUntilAKeyIsPressed) {
    GameScene g("Lunchbox");
    g.seconds(8);
    g.e().input().keyDown(Key::Back);
    g.seconds(2);
    EXPECT_EQ(g.count({{"ev", "focus"}}), 0u);
    EXPECT_FALSE(g.e().focused().isSet());
}

}  // namespace
}  // namespace yt::test
