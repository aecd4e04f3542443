// The supermarket as the real program plays it headless from its autoplay
// script: every step of the level on its frame, then home through the loader
// and the promotion to the level selection; and in its place in the road that
// `--autoplay` plays.
#include <gtest/gtest.h>

#include "levels/supermarket_rules.h"
#include "support/process.h"

namespace yt::test {
namespace {

TEST(SupermarketRoad, TheAutoplayScriptPlaysTheLevelToTheSelection) {
    std::string script = readText(std::string(YT_GAME_CONTENT_DIR) + "/autoplay/Supermarket.script");
    GameRun run =
        playHeadless("supermarket-script",
                     {"--scene", "Supermarket", "--ads", "offline", "--feed-host", "", "--seconds", "48"}, script);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    EXPECT_EQ(run.result.err, "") << "no content errors";
    expectSupermarketPlayed(run.trace);
    using J = nlohmann::json;
    expectInOrder(
        run.trace,
        {J{{"ev", "flag"}, {"flag", "levelUpIn"}},
         J{{"ev", "click"}, {"object", "Canvas/LevelUpMenu/LevelUpImage/Home"}, {"arg", "Selection"}},
         J{{"ev", "click"}, {"object", "Canvas/Loader/PromoPanel/Close"}}, J{{"ev", "scene"}, {"name", "Selection"}}});
}

TEST(SupermarketRoad, AutoplayPlaysItFirstInTheLevelOrder) {
    GameRun run = playTheRoad("supermarket-autoplay", "Supermarket");
    ASSERT_EQ(run.result.exitCode, 0);
    const std::string& out = run.result.out;
    size_t played = out.find("autoplay: Supermarket played to its end");
    ASSERT_NE(played, std::string::npos) << out;
    EXPECT_LT(played, out.find("autoplay: Lunchbox played to its end")) << out;
    expectSupermarketPlayed(run.trace);
}

}  // namespace
}  // namespace yt::test
