// The dress-up level as the real program plays it by itself (`yumtown
// --headless --autoplay`): from the level selection into the level, every
// category dressed by its script (the necklaces after scrolling to the last
// one, a second hat after the glasses), the tick with praise, stars and the
// level-up board as every level ends, and home through the interstitial and
// the promotion to the selection, its tile now with a star.
#include <gtest/gtest.h>

#include "levels/dressup_rules.h"
#include "support/process.h"

namespace yt::test {
namespace {

TEST(DressUpRoad, AutoplayDressesTheChildAndGoesHomeToTheSelection) {
    GameRun run = playTheRoad("dressup-road", "DressUp");
    ASSERT_EQ(run.result.exitCode, 0);

    const Events& ev = run.trace;
    using J = nlohmann::json;
    std::vector<long> at =
        expectInOrder(ev, {J{{"ev", "click"}, {"object", "Canvas/DressUp"}},
                           J{{"ev", "scene"}, {"name", "DressUp"}},
                           J{{"ev", "flag"}, {"object", "Canvas/GridBtns"}, {"flag", "b1"}},
                           J{{"ev", "contact"}, {"object", "dummyDress"}, {"tag", "dummy1"}},
                           J{{"ev", "contact"}, {"object", "dummyDress"}, {"tag", "dummy2"}},
                           J{{"ev", "active"}, {"object", "Canvas/Grid2/ScrollUp"}, {"value", true}},
                           J{{"ev", "active"}, {"object", "Canvas/Grid2/ScrollDown"}, {"value", false}},
                           J{{"ev", "contact"}, {"object", "dummyDress"}, {"tag", "dummy3"}},
                           J{{"ev", "contact"}, {"object", "dummyDress"}, {"tag", "dummy4"}},
                           J{{"ev", "contact"}, {"object", "dummyDress"}, {"tag", "dummy1"}},
                           J{{"ev", "click"}, {"object", "Canvas/Tick"}, {"method", "tickTouch"}},
                           J{{"ev", "active"}, {"object", "Canvas/Tick"}, {"value", false}},
                           J{{"ev", "sound"}, {"name", "completion"}},
                           J{{"ev", "sound"}, {"action", kSpoken}, {"name", kExpressions}},
                           J{{"ev", "particle"}, {"object", "Level/Explosion"}, {"action", "play"}},
                           J{{"ev", "active"}, {"object", "Canvas/LevelUpMenu"}, {"value", true}},
                           J{{"ev", "flag"}, {"flag", "levelUpIn"}},
                           J{{"ev", "sound"}, {"name", "Congratulations"}},
                           J{{"ev", "click"}, {"object", "Canvas/LevelUpMenu/LevelUpImage/Home"}},
                           J{{"ev", "scene"}, {"name", "Selection"}},
                           J{{"ev", "active"}, {"object", "Canvas/DressUp/Star"}, {"value", true}}});
    ASSERT_EQ(at.size(), 21u);
    EXPECT_EQ(run.frame(at[2]) - run.frame(at[1]), 120 + 1) << "2 s after the scene's first frame";
    EXPECT_EQ(run.frame(at[15]) - run.frame(at[10]), 180) << "the board 3 s after the tick";
    for (const char* kept : {"Canvas/Home", "Canvas/LevelUpMenu/LevelUpImage/Next"})
        EXPECT_LT(run.first({{"ev", "active"}, {"object", kept}, {"value", false}}, static_cast<size_t>(at[1])), 0)
            << kept << " stays";
    for (const char* worn : {"Level/Kid/Box", "Level/Kid/Bottle", "Level/Kid/PopCorn", "Level/Kid/Ribbon"})
        EXPECT_GE(run.first({{"ev", "active"}, {"object", worn}, {"value", true}}, static_cast<size_t>(at[1])), 0)
            << worn;
    EXPECT_EQ(expectDressUpRules(ev), 5u);
}

}  // namespace
}  // namespace yt::test
