// The game itself, run headless with a script on its own content and read
// through its trace: from the start scene through the main menu into the
// level selection, and the back key asking before the game quits.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/process.h"

namespace yt::test {
namespace {

using Json = nlohmann::json;

// No feed host: the promotion feeds are not fetched, nothing goes out to the network.
GameRun play(const std::string& name, const std::string& script) {
    return playHeadless(name, {"--feed-host", ""}, script);
}

TEST(HeadlessRun, FromTheStartSceneThroughTheMenuIntoTheSelection) {
    // The menu opens 3 to 5 s in and greets 2 s later, so play is pressed at 7.5 s.
    GameRun r = play("menu", "at 7.5 click Canvas/Play\nat 10 quit\n");
    ASSERT_EQ(r.result.exitCode, 0) << r.result.err;
    std::vector<std::string> scenes;
    for (const Json& f : r.trace)
        if (f["ev"] == "scene") scenes.push_back(f["name"]);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Start", "MainScene", "Selection"}));

    long menu = r.first({{"ev", "scene"}, {"name", "MainScene"}});
    ASSERT_GE(menu, 0);
    int64_t opened = r.frame(menu) + 1;  // the menu's start-up runs on the frame after it loads
    long welcome = r.first({{"ev", "sound"}, {"name", "welcome"}, {"action", "play"}}, menu);
    long banner = r.first({{"ev", "banner"}, {"action", "show"}}, menu);
    EXPECT_EQ(r.frame(welcome), opened + 120) << "2 s after the menu opens";
    EXPECT_EQ(r.frame(banner), opened + 120);

    long click = r.first({{"ev", "click"}, {"object", "Canvas/Play"}});
    ASSERT_GE(click, 0);
    long asked = r.first({{"ev", "sequence"}, {"object", "Canvas/Loader"}, {"name", "GotoScene"}}, click);
    long hidden = r.first({{"ev", "banner"}, {"action", "hide"}}, click);
    EXPECT_EQ(r.frame(asked), r.frame(click) + 60) << "the play button waits 1 s";
    EXPECT_EQ(r.frame(hidden), r.frame(asked));
    EXPECT_GT(hidden, asked) << "hidden after the request";

    long selection = r.first({{"ev", "scene"}, {"name", "Selection"}});
    EXPECT_EQ(r.frame(selection), r.frame(asked) + 30) << "after the loader's 0.5 s";
    long shown = r.first({{"ev", "banner"}, {"action", "show"}}, hidden);
    EXPECT_GT(shown, selection);
    EXPECT_EQ(r.frame(shown), r.frame(selection)) << "shown as the selection loads";
    EXPECT_EQ(r.frame(r.first({{"ev", "active"}, {"object", "AdOverlay/Banner"}, {"value", true}}, hidden)),
              r.frame(selection))
        << "and on screen";
}

TEST(HeadlessRun, TheBackKeyInTheMenuAsksAndYesQuits) {
    GameRun r = play("exit", "at 7.5 key back\nat 8 click ExitCanvas/ExitPopup/Board/Yes\nat 20 quit\n");
    ASSERT_EQ(r.result.exitCode, 0) << r.result.err;
    long popup = r.first({{"ev", "active"}, {"object", "ExitCanvas/ExitPopup"}, {"value", true}});
    ASSERT_GE(popup, 0);
    EXPECT_EQ(r.trace[static_cast<size_t>(popup)]["scene"], "MainScene");
    EXPECT_EQ(r.frame(popup), 450) << "at once, on the frame of the key";
    for (const Json& f : r.trace) {
        if (f["frame"] == 450) { EXPECT_NE(f["ev"], "banner") << "the banner is left alone: " << f.dump(); }
    }
    long yes = r.first({{"ev", "click"}, {"object", "ExitCanvas/ExitPopup/Board/Yes"}, {"method", "ExitApplication"}});
    ASSERT_GE(yes, 0);
    ASSERT_FALSE(r.trace.empty());
    EXPECT_EQ(r.trace.back()["ev"], "quit");
    EXPECT_EQ(r.trace.back()["frame"], r.frame(yes)) << "the game ends on the frame of the press";
}

}  // namespace
}  // namespace yt::test
