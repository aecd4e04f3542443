// The burger kitchen as the real program plays it by itself
// (`yumtown --headless --autoplay`): in its turn from the level selection, by
// its script, from the oil to the level-up menu with every step on its frame,
// and home through the loader and the promotion to the selection again.
#include <gtest/gtest.h>

#include "levels/burger_rules.h"
#include "support/process.h"

namespace yt::test {
namespace {

TEST(BurgerRoad, AutoplayPlaysTheKitchenInItsTurnAndComesBackToTheSelection) {
    GameRun run = playTheRoad("burger-road", "Burger");
    ASSERT_EQ(run.result.exitCode, 0);

    const Events& ev = run.trace;
    using J = nlohmann::json;
    std::vector<long> at =
        expectInOrder(ev, {J{{"ev", "scene"}, {"name", "Selection"}},
                           J{{"ev", "click"}, {"object", "Canvas/Burger"}, {"method", "LoadLevel"}, {"arg", "Burger"}},
                           J{{"ev", "scene"}, {"name", "Burger"}},
                           J{{"ev", "flag"}, {"object", "Canvas/LevelUpMenu/LevelUpImage"}, {"flag", "levelUpIn"}},
                           J{{"ev", "click"}, {"object", "Canvas/LevelUpMenu/LevelUpImage/Home"}, {"arg", "Selection"}},
                           J{{"ev", "active"}, {"object", "Canvas/Loader/PromoPanel"}, {"value", true}},
                           J{{"ev", "click"}, {"object", "Canvas/Loader/PromoPanel/Close"}},
                           J{{"ev", "scene"}, {"name", "Selection"}}});
    ASSERT_EQ(at.size(), 8u);
    burger::expectBurgerPlayed(ev);
}

}  // namespace
}  // namespace yt::test
