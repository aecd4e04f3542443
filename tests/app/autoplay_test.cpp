// Autoplay's patience with a scene: it gives up once the scene is still there
// two minutes after its script's last step, however long the script runs.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/autoplay.h"
#include "support/case_name.h"
#include "support/fixture.h"
#include "support/process.h"

namespace yt::test {
namespace {

struct Patience {
    const char* what;
    const char* script;  // the scene's autoplay script; none if empty
    double lastStep;     // seconds into the scene
};
void PrintTo(const Patience& p, std::ostream* os) { *os << p.what; }

class AutoplayPatience : public ::testing::TestWithParam<Patience> {};

TEST_P(AutoplayPatience, GivesUpTwoMinutesAfterTheScriptsLastStep) {
    const Patience& p = GetParam();
    TestGame g("Basic");
    std::string dir = tempPath(std::string("autoplay-") + (p.script[0] ? "script" : "none"));
    std::filesystem::create_directories(dir + "/autoplay");
    if (p.script[0]) writeText(dir + "/autoplay/Basic.script", p.script);
    Autoplay a(dir, {}, "");
    auto quitsAt = [&](double t) {
        for (const ScriptCommand& c : a.beforeFrame(g.e(), t))
            if (c.kind == ScriptCommand::Quit && c.at == t) return true;
        return false;
    };
    const double start = 10;  // the scene opens 10 s into the run
    EXPECT_FALSE(quitsAt(start));
    EXPECT_FALSE(quitsAt(start + p.lastStep + 119.9));
    EXPECT_FALSE(a.failed());
    EXPECT_TRUE(quitsAt(start + p.lastStep + 120.1));
    EXPECT_TRUE(a.failed());
}

INSTANTIATE_TEST_SUITE_P(Autoplay, AutoplayPatience,
                         ::testing::Values(Patience{"a scene without a script", "", 0},
                                           Patience{"a script of two minutes and a half",
                                                    "at 1 release\nat 150 release\n", 150}),
                         CaseName());

}  // namespace
}  // namespace yt::test
