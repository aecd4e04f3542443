// The nuggets kitchen as the real program plays it by itself (`yumtown
// --headless --autoplay`): in its turn from the level selection, through the
// whole kitchen by its script to the party table, its level-up menu and home
// to the selection again.
#include <gtest/gtest.h>

#include "levels/nuggets_rules.h"
#include "support/process.h"

namespace yt::test {
namespace {

TEST(NuggetsRoad, AutoplayCooksTheWholeMealAndGoesHomeFromThePartyTable) {
    GameRun run = playTheRoad("nuggets-road", "Nuggets");
    ASSERT_EQ(run.result.exitCode, 0);

    const Events& ev = run.trace;
    using J = nlohmann::json;
    std::vector<long> at = expectInOrder(
        ev,
        {J{{"ev", "scene"}, {"name", "Selection"}},
         J{{"ev", "click"}, {"object", "Canvas/Nuggets"}, {"method", "LoadLevel"}, {"arg", "Nuggets"}},
         J{{"ev", "scene"}, {"name", "Nuggets"}}, J{{"ev", "click"}, {"object", "Canvas/tickBtn"}},
         J{{"ev", "scene"}, {"name", "Level3Part"}},
         J{{"ev", "flag"}, {"object", "Canvas/LevelUpMenu/LevelUpImage"}, {"flag", "levelUpIn"}},
         J{{"ev", "click"}, {"object", "Canvas/LevelUpMenu/LevelUpImage/Home"}, {"arg", "Selection"}},
         J{{"ev", "active"}, {"object", "Canvas/Loader/PromoPanel"}, {"value", true}},
         J{{"ev", "click"}, {"object", "Canvas/Loader/PromoPanel/Close"}}, J{{"ev", "scene"}, {"name", "Selection"}}});
    ASSERT_EQ(at.size(), 10u);
    expectNuggetsPlayed(ev);
    // No interstitial offline: the promotion 5 s after the home button.
    EXPECT_EQ(run.frame(at[7]) - run.frame(at[6]), 300);
}

}  // namespace
}  // namespace yt::test
