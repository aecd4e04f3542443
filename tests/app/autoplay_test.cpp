// Autoplay's patience with a scene: it gives up on a scene that is still there
// two minutes after its script's last command, or after it opened when it has
// no script (the nuggets kitchen's script runs for three minutes).
#include <gtest/gtest.h>

#include <filesystem>

#include "app/autoplay.h"
#include "support/fixture.h"
#include "support/process.h"

namespace yt::test {
namespace {

bool quits(const std::vector<ScriptCommand>& cmds) {
    for (const ScriptCommand& c : cmds)
        if (c.kind == ScriptCommand::Quit) return true;
    return false;
}

TEST(Autoplay, AScriptedSceneIsStuckTwoMinutesAfterItsLastCommandAndNotBefore) {
    struct Case {
        const char* script;  // "" for a scene without one
        double lastGoodTime, stuckTime;
    };
    for (const Case& c : {Case{"", 120, 120.1}, Case{"at 30 release\n", 150, 150.1},
                          Case{"at 170 release\nat 177.5 release\n", 297.5, 297.6}}) {
        SCOPED_TRACE(c.script);
        std::string dir = tempPath("autoplay-content");
        std::filesystem::create_directories(dir + "/autoplay");
        std::filesystem::remove(dir + "/autoplay/Drag.script");
        if (*c.script) writeText(dir + "/autoplay/Drag.script", c.script);
        TestGame g("Drag");
        Autoplay a(dir, {}, "");
        EXPECT_FALSE(quits(a.beforeFrame(g.e(), 0)));
        EXPECT_FALSE(quits(a.beforeFrame(g.e(), c.lastGoodTime)));
        EXPECT_FALSE(a.failed());
        EXPECT_TRUE(quits(a.beforeFrame(g.e(), c.stuckTime)));
        EXPECT_TRUE(a.failed());
    }
}

}  // namespace
}  // namespace yt::test
