// Help when idle: in every level, the wardrobe and on the road, a child who
// waits is shown the ready thing by the hint hand, again and again; a finger
// on the screen ends it at once and holds it off, and the setting idleHint
// says after how long (0: never).
#include <gtest/gtest.h>

#include "services/hand.h"
#include "support/case_name.h"
#include "support/fixture.h"

namespace yt::test {
namespace {

using J = nlohmann::json;

struct Idle {
    const char* what;
    const char* scene;
    const char* ready;  // what the hand shows first
    double readyAt;     // seconds after the scene opened
};
void PrintTo(const Idle& c, std::ostream* os) { *os << c.what; }

class IdleHint : public ::testing::TestWithParam<Idle> {};

const J kIdle = {{"ev", "hint"}, {"action", "idle"}};

bool handShown(GameScene& g) { return g.obj("Hand/hand")->activeSelf(); }

// The frame of the next matching event from now on (at most `limit` frames), or -1.
int64_t next(GameScene& g, const J& pattern, int limit) {
    size_t from = g.events.size();
    for (int i = 0; i <= limit; ++i, g.frames(1))
        for (; from < g.events.size(); ++from)
            if (matches(g.events[from], pattern)) return g.events[from]["frame"].get<int64_t>();
    return -1;
}

TEST_P(IdleHint, ComesAfterSixSecondsAgainAndAgainAndGoesAtATouch) {
    const Idle& c = GetParam();
    GameScene g(c.scene);
    int64_t first = next(g, kIdle, 20 * 60);
    ASSERT_GE(first, 0) << "no hint in 20 s";
    EXPECT_NEAR(static_cast<double>(first) / 60, c.readyAt + 6, 0.1) << "6 s after it was ready";
    Events shown = g.find("hint", {{"action", "idle"}});
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0]["object"], c.ready);
    g.frames(30);
    EXPECT_TRUE(handShown(g));
    Vec3 mid = g.obj("Hand")->position();
    g.frames(30);
    if (std::string(c.scene) != "Selection" && std::string(c.scene) != "DressUp")
        EXPECT_NE(g.obj("Hand")->position(), mid) << "it moves along the thing's way";

    // Again 6 s after the last one went.
    int64_t end = next(g, {{"ev", "hint"}, {"action", "end"}}, 5 * 60);
    int64_t again = next(g, kIdle, 10 * 60);
    EXPECT_NEAR(again - end, 6 * 60, 1);

    // A finger down ends it in that frame and none comes while it stays down.
    g.frames(20);
    size_t before = g.events.size();
    g.press(g.e().worldToScreen({0, 7.2f, 0}));  // the awning: nothing there to take
    g.frames(1);
    EXPECT_FALSE(handShown(g));
    Events ended = g.find("hint", {{"action", "end"}}, before);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0]["frame"], g.frame());
    g.seconds(15);
    EXPECT_TRUE(g.find("hint", kIdle, before).empty()) << "never while a finger is down";
    g.release();
    EXPECT_GE(next(g, kIdle, 7 * 60), 0) << "and again once it is lifted and the child waits";
}

INSTANTIATE_TEST_SUITE_P(Levels, IdleHint,
                         ::testing::Values(Idle{"supermarket", "Supermarket", "Groceries/milk", 1.83},
                                           Idle{"burger", "Burger", "tableItems/oil", 2},
                                           Idle{"nuggets", "Nuggets", "Kitchen/meatPlate", 2},
                                           Idle{"the wardrobe", "DressUp", "Canvas/GridBtns/0", 2},
                                           Idle{"lunchbox", "Lunchbox", "Level/item1", 2},
                                           Idle{"the road", "Selection", "Canvas/Supermarket", 0}),
                         CaseName());

TEST(IdleHintWardrobe, ShowsTheFirstCategoryThenAChoiceOnItsBoard) {
    GameScene g("DressUp");
    ASSERT_GE(next(g, kIdle, 10 * 60), 0);
    g.click("Canvas/GridBtns/1");
    size_t opened = g.events.size();
    ASSERT_GE(next(g, kIdle, 8 * 60), 0);
    Events shown = g.find("hint", kIdle, opened);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0]["object"], "Canvas/Grid1/Content/0");
}

TEST(IdleHintSetting, ZeroTurnsItOffAndAnotherNumberIsItsWait) {
    GameScene off("Lunchbox", 1920, 1080, {{"idleHint", "0"}});
    off.seconds(30);
    EXPECT_TRUE(off.eventsOf("hint").empty());
    GameScene soon("Lunchbox", 1920, 1080, {{"idleHint", "2"}});
    EXPECT_NEAR(next(soon, kIdle, 10 * 60), 4 * 60, 1) << "ready at 2 s, shown 2 s later";
}

}  // namespace
}  // namespace yt::test
