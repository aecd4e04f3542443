// Where the promotion feeds come from, through the runner: --config files
// over content/settings.json, --feed-host over both.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/http_server.h"
#include "support/process.h"

namespace yt::test {
namespace {

// Stands for a trace without a fetch, both as firstFetch's result and as a case's expected url;
// its brackets and space keep it from matching an address.
const std::string kNoFetch = "(no fetch)";

// The address of the first fetch in a trace file.
std::string firstFetch(const std::string& trace) {
    // Trace order decides: the first fetch event wins, and later ones, such as pictures, are not
    // looked at.
    for (const auto& j : readTrace(trace))
        if (j["ev"] == "fetch") return j["url"];
    return kNoFetch;
}

// Each case runs the fixture's Strip scene for half a second and compares the first address it
// fetched.
TEST(FeedHost, ComesFromTheConfigThenTheOption) {
    std::string fromConfig = refusingBase(), fromOption = refusingBase();
    std::string config = tempPath("feeds.json");
    writeText(config, "{\"feedHost\": \"" + fromConfig + "\"}");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string url;
    };
    // The first case shows the path put straight after the host; the fourth adds a slash to the
    // host and still expects one slash in the address. Its --config comes last, so a plain
    // last-one-wins reading would fail it.
    const Case cases[] = {
        {"option", {"--feed-host", fromOption}, fromOption + "/mobileGameAd2.xml"},
        {"a host alone goes by https", {"--feed-host", "127.0.0.1:1"}, "https://127.0.0.1:1/mobileGameAd2.xml"},
        {"config", {"--config", config}, fromConfig + "/mobileGameAd2.xml"},
        {"the option wins whatever the order",
         {"--feed-host", fromOption + "/", "--config", config},
         fromOption + "/mobileGameAd2.xml"},
        {"none: nothing is fetched", {}, kNoFetch},
    };
    for (const Case& c : cases) {
        std::string trace = tempPath("feed-host.jsonl");
        std::vector<std::string> args = {"--headless", "--content", YT_TEST_CONTENT_DIR, "--scene", "Strip",
                                         "--seconds",  "0.5",       "--trace",           trace};
        // The case's own options go after the common ones; the last case adds none, so only the
        // content's settings count.
        args.insert(args.end(), c.args.begin(), c.args.end());
        ProcessResult r = runProcess(YT_FIXTURE_RUNNER, args);
        EXPECT_EQ(r.exitCode, 0) << c.what << ": " << r.err;
        EXPECT_EQ(firstFetch(trace), c.url) << c.what;
        // The trace must hold an error exactly when an address was expected, which shows that the
        // fetch was really tried.
        bool failed = readText(trace).find("\"text\":\"Error\"") != std::string::npos;
        EXPECT_EQ(failed, c.url != kNoFetch)
            << c.what << ": a fetch fails when nothing is there, none when none starts";
        // The run must also say why it fetched nothing, and must not say so when a host is set.
        bool noHost =
            readText(trace).find("no feed host set (feedHost): /mobileGameAd2.xml is not fetched") != std::string::npos;
        EXPECT_EQ(noHost, c.url == kNoFetch) << c.what;
    }
}

TEST(FeedHost, ABadConfigStopsTheRun) {
    std::string broken = tempPath("broken.json");
    // The JSON ends after the colon, so the file can be read but not parsed.
    writeText(broken, "{\"feedHost\": ");
    struct Case {
        std::string file;
        const char* message;
    };
    const Case cases[] = {{"/nonexistent/feeds.json", "cannot read the settings file"}, {broken, "is not valid JSON"}};
    for (const Case& c : cases) {
        ProcessResult r =
            runProcess(YT_FIXTURE_RUNNER, {"--headless", "--content", YT_TEST_CONTENT_DIR, "--config", c.file});
        // A bad settings file ends the run with 2, and the reason is on stderr, not stdout.
        EXPECT_EQ(r.exitCode, 2) << c.file;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace yt::test
