// The `yumtown` command line: every option as a typed field with its
// default, read once (and checked as it is read) by parseOptions. The
// spellings, messages and exit codes are a contract (README, tests): extend
// them, never rename or drop what exists.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace yt {

struct RunOptions {
    bool headless = false;
    std::string scene;  // empty: the start scene of content/game.json
    double seconds = -1;
    int fps = 60;
    uint32_t seed = 1;
    int screenW = 1920, screenH = 1080;
    std::string scriptFile;
    std::string traceFile;
    std::string dumpScene;
    std::string contentDir;
    std::vector<std::pair<double, std::string>> screenshots;  // --screenshot T:FILE
    bool verbose = false;  // every log line on standard error, not only content errors
    // The window.
    int windowW = 1280, windowH = 720;
    bool fullscreen = false;
    bool mute = false;
    // The game playing itself.
    bool autoplay = false;
    std::string shotsDir;
    int loops = 1;
    std::optional<double> chaos;  // seconds of random input first
    // Settings: each --config in turn over content/settings.json, then these.
    std::vector<std::string> configs;
    std::optional<std::string> feedHost;
    std::optional<std::string> ads;
    // Where a grown-up's choices are kept; none: the desktop's own place in
    // the window, nowhere in headless runs.
    std::optional<std::string> settingsDir;
    // A check instead of a run: the first one named.
    enum class Check { None, Release, Feed } check = Check::None;
    std::string feedSource;  // --check-feed FILE|URL
};

// 0: run; 1: help printed; 2: bad arguments (message in error).
int parseOptions(int argc, char** argv, RunOptions& o, std::string& error);
std::string usage();
std::string defaultContentDir(const char* argv0);

}  // namespace yt
