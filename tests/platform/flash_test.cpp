// No effect flashes more than three times a second over a quarter of the
// screen, as shipped or with less motion. A burst goes off once a play: it
// may cover at most a quarter of the screen, or else it would be one big
// flash; a stream's particles of one second together may not either. And a
// burst played a fourth time within a second (steps done quickly one after
// another, as the keys can) gives off nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/display.h"
#include "support/fixture.h"

namespace yt::test {
namespace {

TEST(Flashes, NoEffectOfAnySceneCoversAQuarterOfTheScreenAtOnce) {
    size_t effects = 0;
    for (const auto& file : std::filesystem::directory_iterator(std::string(YT_GAME_CONTENT_DIR) + "/scenes")) {
        if (file.path().extension() != ".json") continue;
        std::string scene = file.path().stem().string();
        for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1440, 1080}}) {
            TestGame g("", w, h, YT_GAME_CONTENT_DIR);
            ASSERT_TRUE(g.e().loadSceneForDump(scene)) << scene;
            Vec3 a = g.e().screenToWorld({0, 0, 0}), b = g.e().screenToWorld({float(w), float(h), 0});
            float quarter = std::fabs((b.x - a.x) * (b.y - a.y)) / 4;
            for (const Ref<ParticleEffect>& p : g.e().findComponents<ParticleEffect>(true)) {
                ++effects;
                float size = p->sizeStart * 1.3f * std::fabs(p->object()->lossyScale().x);  // the largest particle
                for (bool less : {false, true}) {
                    ParticleEffect::Emission e = p->emission(less);
                    std::string what = scene + ": " + p->object()->path() + (less ? " with less motion" : "");
                    EXPECT_LE(e.burst * size * size, quarter) << what;
                    EXPECT_LE(e.rate * size * size, quarter) << what;
                    if (less) {
                        EXPECT_LE(e.burst, std::max(3, p->burst / 4)) << what << ": a gentle sparkle";
                        EXPECT_LT(e.speedScale * e.lifeScale, 1) << what;
                    }
                }
            }
        }
    }
    EXPECT_GE(effects, 20u) << "every scene's effects were seen";
}

TEST(Flashes, AnEffectBurstsAtMostThreeTimesInASecond) {
    for (bool less : {false, true}) {
        GameScene g("Burger", 1920, 1080, {{"reducedMotion", less ? "true" : "false"}});
        g.frames(2);
        Ref<ParticleEffect> boom = g.obj("effects/explosion")->particles();
        ASSERT_TRUE(boom);
        int burst = boom->emission(less).burst;
        auto given = [&] {  // what a play gives off at once
            size_t before = boom->particles().size();
            boom->play();
            return int(boom->particles().size() - before);
        };
        std::vector<int> got;
        for (int i = 0; i < 6; ++i) {
            got.push_back(given());
            g.frames(6);  // a tenth of a second
        }
        EXPECT_EQ(got, (std::vector<int>{burst, burst, burst, 0, 0, 0})) << (less ? "less motion" : "as shipped");
        g.seconds(1);
        EXPECT_EQ(given(), burst) << "a second on it bursts again";
    }
}

}  // namespace
}  // namespace yt::test
