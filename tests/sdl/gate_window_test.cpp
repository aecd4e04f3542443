// The grown-ups' gate in the game a child plays: two launches of the window
// without --seed ask different digits (they come from the system's
// randomness, not the run's seed), and two with the same --seed the same.
// The digits are read from the live scene the script dumps. Skipped where
// xvfb-run is missing.
#include <gtest/gtest.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "support/process.h"

namespace yt::test {
namespace {

// The question the gate asks after the rate-us button, in one window launch.
std::string askedInAWindow(const std::string& name, const std::vector<std::string>& more) {
    std::string script = tempPath(name + ".script"), dump = tempPath(name + ".json");
    writeText(script, "at 4 click Canvas/Rate\nat 5 dump " + dump + "\nat 5.5 quit\n");
    // Without leak checks under AddressSanitizer, as the other window runs:
    // X11 and D-Bus keep a little to the end that no suppression names.
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::string options = std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0";
    std::vector<std::string> args = {
        "60",          onPath("env"), options,     onPath("xvfb-run"), "-a",       "-s",      "-screen 0 1280x720x24",
        YT_EXECUTABLE, "--scene",     "MainScene", "--mute",           "--window", "960x540", "--script",
        script};
    args.insert(args.end(), more.begin(), more.end());
    ProcessResult r = runProcess(onPath("timeout"), args);
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    std::string text = readText(dump);
    size_t at = text.find("\"Tap ");
    if (at == std::string::npos) return "";
    return text.substr(at, text.find('"', at + 1) - at);
}

TEST(ParentalGateWindow, TwoLaunchesWithoutASeedAskDifferentDigitsAndTheSameSeedTheSame) {
    for (const char* tool : {"xvfb-run", "timeout"})
        if (onPath(tool).empty()) GTEST_SKIP() << tool << " is not installed";
    // Two draws of four digits agree once in 10,000 launches: a third launch
    // makes a false alarm one in 10^8.
    std::string a = askedInAWindow("gate-a", {}), b = askedInAWindow("gate-b", {});
    ASSERT_FALSE(a.empty());
    if (a == b) b = askedInAWindow("gate-c", {});
    EXPECT_NE(a, b);
    std::string s1 = askedInAWindow("gate-seed-1", {"--seed", "4"}),
                s2 = askedInAWindow("gate-seed-2", {"--seed", "4"});
    ASSERT_FALSE(s1.empty());
    EXPECT_EQ(s1, s2) << "a seed asked for repeats the run";
}

}  // namespace
}  // namespace yt::test
