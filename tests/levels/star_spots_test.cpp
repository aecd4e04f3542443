// Where the kitchens' star bursts go off, not only when: each burst of the
// real program playing a kitchen by its autoplay script lands on the thing
// the step was about (the bread's stars on the sandwich maker, the served
// nuggets' on their plate, ...), in the order the steps come.
#include <gtest/gtest.h>

#include "platform/display.h"
#include "support/fixture.h"
#include "support/process.h"

namespace yt::test {
namespace {

struct Spots {
    const char* scene;
    const char* stars;            // the burst's object
    double seconds;               // of the script's play
    std::vector<const char*> on;  // for each burst in turn: the object whose box it lands in
};
void PrintTo(const Spots& s, std::ostream* os) { *os << s.scene; }

class StarSpots : public ::testing::TestWithParam<Spots> {};

TEST_P(StarSpots, EachBurstLandsOnTheThingItsStepWasAbout) {
    const Spots& s = GetParam();
    std::string script = std::string(YT_GAME_CONTENT_DIR) + "/autoplay/" + s.scene + ".script";
    GameRun run = playHeadless(std::string("stars-") + s.scene,
                               {"--scene", s.scene, "--script", script, "--seconds", std::to_string(s.seconds)});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    Events bursts = findAll(run.trace, {{"ev", "particle"}, {"object", s.stars}, {"action", "play"}});
    ASSERT_EQ(bursts.size(), s.on.size());
    GameScene g(s.scene);
    g.frames(1);
    for (size_t i = 0; i < bursts.size(); ++i) {
        Vec2 lo, hi;
        g.obj(s.on[i])->trigger()->box(lo, hi);
        float x = bursts[i]["x"].get<float>(), y = bursts[i]["y"].get<float>();
        EXPECT_TRUE(x >= lo.x && x <= hi.x && y >= lo.y && y <= hi.y)
            << "burst " << i << " at " << bursts[i]["t"] << " s: (" << x << ", " << y << ") is not on " << s.on[i];
    }
}

const char *kPan = "Kitchen/fryPan", *kTray = "Kitchen/Tray";
const char *kNugPan = "Kitchen/FryPan", *kBoard = "Kitchen/sideTray";

INSTANTIATE_TEST_SUITE_P(Kitchens, StarSpots,
                         ::testing::Values(Spots{"Burger",
                                                 "effects/StarSpot/starExplosion",
                                                 110,
                                                 {kPan, "Kitchen/Toaster", kPan, kPan, kTray, kTray, kTray, kTray,
                                                  kTray, kTray}},
                                           Spots{"Nuggets",
                                                 "Sparkles/starExp",
                                                 185,
                                                 {kNugPan, "Kitchen/plateNug", kBoard, kBoard, kBoard, kBoard, kNugPan,
                                                  "Kitchen/meatPlate"}}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace yt::test
