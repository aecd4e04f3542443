// The road around the lunchbox level as the real program plays it by itself
// (`yumtown --headless --autoplay`): the start scene, the main menu, the level
// selection, the level by its script, the level-up menu, and home through the
// loader, the interstitial and the promotion panel to the selection again;
// with the demo ad network and with no ads at all.
#include <gtest/gtest.h>

#include "levels/lunchbox_rules.h"
#include "support/case_name.h"
#include "support/process.h"

namespace yt::test {
namespace {

struct Ads {
    const char* what;   // the --ads mode
    bool interstitial;  // one is loaded and shown on the way home
};
void PrintTo(const Ads& a, std::ostream* os) { *os << a.what; }

class Road : public ::testing::TestWithParam<Ads> {};

TEST_P(Road, AutoplayGoesFromTheStartThroughTheLunchboxBackToTheSelection) {
    const Ads& ads = GetParam();
    // Other levels with a script play in their turn before and after it.
    GameRun run = playTheRoad(std::string("road-") + ads.what, "Lunchbox", ads.what);
    ASSERT_EQ(run.result.exitCode, 0);

    const Events& ev = run.trace;
    using J = nlohmann::json;
    std::vector<long> at = expectInOrder(
        ev, {J{{"ev", "scene"}, {"name", "Start"}}, J{{"ev", "scene"}, {"name", "MainScene"}},
             J{{"ev", "click"}, {"object", "Canvas/Play"}}, J{{"ev", "scene"}, {"name", "Selection"}},
             J{{"ev", "click"}, {"object", "Canvas/Lunchbox"}, {"method", "LoadLevel"}, {"arg", "Lunchbox"}},
             J{{"ev", "scene"}, {"name", "Lunchbox"}},
             J{{"ev", "flag"}, {"object", "Canvas/LevelUpMenu/LevelUpImage"}, {"flag", "levelUpIn"}},
             J{{"ev", "click"}, {"object", "Canvas/LevelUpMenu/LevelUpImage/Home"}, {"arg", "Selection"}},
             J{{"ev", "active"}, {"object", "Canvas/Loader/LoadPanel"}, {"value", true}},
             J{{"ev", "active"}, {"object", "Canvas/Loader/PromoPanel"}, {"value", true}},
             J{{"ev", "click"}, {"object", "Canvas/Loader/PromoPanel/Close"}},
             J{{"ev", "scene"}, {"name", "Selection"}}, J{{"ev", "quit"}}});
    ASSERT_EQ(at.size(), 13u);
    expectLunchboxPlayed(ev);

    const J &home = ev[static_cast<size_t>(at[7])], &promo = ev[static_cast<size_t>(at[9])];
    EXPECT_EQ(ev[static_cast<size_t>(at[8])]["frame"], home["frame"]) << "the loading panel at once";
    long shown = findEvent(ev, {{"ev", "interstitial"}, {"action", "show"}}, static_cast<size_t>(at[7]));
    if (ads.interstitial) {
        ASSERT_GE(shown, 0);
        EXPECT_EQ(ev[static_cast<size_t>(shown)]["frame"], home["frame"]);
        long closed = findEvent(ev, {{"ev", "interstitial"}, {"action", "closed"}}, static_cast<size_t>(shown));
        ASSERT_GE(closed, 0);
        EXPECT_EQ(promo["frame"], ev[static_cast<size_t>(closed)]["frame"]) << "the promotion as the ad closes";
    } else {
        EXPECT_EQ(shown, -1) << "no ad to show";
        EXPECT_EQ(promo["frame"].get<int64_t>() - home["frame"].get<int64_t>(), 300) << "5 s after the request";
    }
}

INSTANTIATE_TEST_SUITE_P(Lunchbox, Road, ::testing::Values(Ads{"demo", true}, Ads{"offline", false}), CaseName());

}  // namespace
}  // namespace yt::test
