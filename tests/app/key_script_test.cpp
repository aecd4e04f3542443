// The script words of the highlight's keys: `key tab`, `key enter`, `key
// space` parse, anything else after `key` is an error with its line, and the
// program plays them: the lunchbox's ready thing chosen by Tab and Enter, and
// with `switchScan` by Space alone.
#include <gtest/gtest.h>

#include "app/script.h"
#include "support/process.h"

namespace yt::test {
namespace {

TEST(KeyScript, TheKeysWordsParse) {
    std::vector<ScriptCommand> out;
    std::string error;
    ASSERT_TRUE(parseScript("at 1 key tab\nat 2 key enter\nat 3 key space\nat 4 key back\n", "k", out, error)) << error;
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].kind, ScriptCommand::KeyTab);
    EXPECT_EQ(out[1].kind, ScriptCommand::KeyEnter);
    EXPECT_EQ(out[2].kind, ScriptCommand::KeySpace);
    EXPECT_EQ(out[3].kind, ScriptCommand::KeyBack);
    EXPECT_FALSE(parseScript("at 1 key tab\nat 2 key shift\n", "k.script", out, error));
    EXPECT_EQ(error.rfind("k.script:2: ", 0), 0u) << error;
}

TEST(KeyScript, TheProgramPlaysThem) {
    using J = nlohmann::json;
    struct Row {
        const char* what;
        bool oneSwitch;
        const char* script;
    };
    for (const Row& r :
         {Row{"two keys", false, "at 3 key tab\nat 3.5 key enter\n"}, Row{"one switch", true, "at 3 key space\n"}}) {
        std::vector<std::string> args{"--scene", "Lunchbox", "--ads", "offline", "--seconds", "6"};
        std::string config;
        if (r.oneSwitch) {
            config = testing::TempDir() + "switch.json";
            FILE* f = std::fopen(config.c_str(), "w");
            ASSERT_TRUE(f);
            std::fputs("{\"switchScan\": 10}", f);
            std::fclose(f);
            args.insert(args.end(), {"--config", config});
        }
        GameRun run = playHeadless(std::string("key-script-") + (r.oneSwitch ? "switch" : "keys"), args, r.script);
        ASSERT_EQ(run.result.exitCode, 0) << r.what << run.result.err;
        EXPECT_GE(run.first(J{{"ev", "focus"}, {"action", "choose"}, {"object", "Level/item1"}}), 0) << r.what;
        EXPECT_GE(run.first(J{{"ev", "tapToPlay"}, {"object", "Level/item1"}}), 0) << r.what;
    }
}

}  // namespace
}  // namespace yt::test
