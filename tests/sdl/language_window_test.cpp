// The window follows the desktop's language (SDL's preferred locales, from
// LANGUAGE and LANG here), and a grown-up's choice kept in the desktop's
// place ($XDG_CONFIG_HOME/yumtown) wins over it.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/window_play.h"

namespace yt::test {
namespace {

Events playMenu(const std::string& name) {
    Events trace;
    ProcessResult r = playInWindow(name, "MainScene", 5, "seen '\"name\":\"welcome\"'\n", {}, trace);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return trace;
}

TEST(LanguageWindow, FollowsTheDesktopUnlessAGrownUpChoseAnother) {
    if (std::string tool = missingWindowTool(); !tool.empty()) GTEST_SKIP() << tool << " is missing";
    std::string home = tempPath("window-lang-home");
    std::filesystem::create_directories(home);
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    setenv("LANGUAGE", "de_AT:de", 1);
    setenv("LANG", "de_AT.UTF-8", 1);
    Events desktop = playMenu("window-lang-desktop");
    std::filesystem::create_directories(home + "/yumtown");
    writeText(home + "/yumtown/settings.json", R"({"version": 1, "language": "it"})");
    Events chosen = playMenu("window-lang-chosen");
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("LANGUAGE");
    unsetenv("LANG");
    EXPECT_GE(findEvent(desktop, {{"ev", "sound"}, {"name", "welcome"}, {"clip", "de/welcome"}}), 0);
    EXPECT_GE(findEvent(chosen, {{"ev", "sound"}, {"name", "welcome"}, {"clip", "it/welcome"}}), 0);
    EXPECT_EQ(readText(home + "/yumtown/settings.json"), R"({"version": 1, "language": "it"})")
        << "a launch writes nothing unless a grown-up chooses";
}

}  // namespace
}  // namespace yt::test
