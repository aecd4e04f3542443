// The game runner behind the `yumtown` executable: the one frame loop
// (headless with a fixed time step, or in a window with measured frame
// times, through the front end of platform/front_end.h), start-up, scripts
// and traces. The command line (run_options.h) and the trace events are a
// contract that tests and scripted play rely on: extend them, never rename
// or drop what exists (README, docs/trace.md).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/chaos.h"
#include "app/run_options.h"
#include "app/script_player.h"
#include "platform/engine.h"
#include "platform/front_end.h"

namespace yt {

// The longest step the game's logic is given in the window, however long a
// frame took (a dragged window, a slow machine): one fifteenth of a second.
constexpr Ticks kMaxFrameStep = kTicksPerSecond / 15;

// The exit code when no window can be opened (no display).
constexpr int kNoWindowExitCode = 3;

class SettingsStore;

class Runner {
public:
    explicit Runner(RunOptions o);
    ~Runner();
    int run();  // the whole run; the exit code

    // run() a frame at a time, for a page whose frames are called back (the
    // browser's): begin (false: the run is over, exitCode() says how), then
    // frame() until it says false, then end() for the exit code; the window
    // and its sound go with end(). frame(false) leaves the frame undrawn
    // unless it is the run's last: a page that plays several game frames in
    // one browser frame shows only the last of them.
    bool begin();
    bool frame(bool show = true);
    int end();
    int exitCode() const { return exit_; }
    // Steps of 1/fps a frame in the window too, as in headless runs: the
    // same seed gives the same run (the browser's test runs).
    void fixSteps() { fixedSteps_ = true; }

    // The pieces of a frame of run()'s loop, for benchmarks that step a
    // headless run themselves.
    bool start();                // engine, trace, script, first scene; false on errors (message printed)
    void beforeFrame(double t);  // script commands due at game time t
    void afterFrame(double t);   // screenshots, dumps, quit due at t
    Engine& engine() { return *engine_; }
    const Autoplay* autoplay() const { return autoplay_.get(); }  // null without --autoplay

private:
    struct GameFile;                        // what content/game.json says
    bool fail(const std::string& message);  // printed, exit code 2; false
    // The steps of start(), in order; each false (through fail) on errors.
    bool contentPresent();
    bool readScript();
    void makeEngine();
    bool openTrace();
    void keepSettings();
    bool readGame(GameFile& game);
    bool enterFirstScene(const GameFile& game);
    void startPlayers(const GameFile& game);

    bool finished(double t) const;
    int autoplayExit() const;  // the exit code, judged by autoplay when it ran
    bool stepTime(int64_t k, Ticks& dt, double& t);
    int dump();
    bool layerSettings(Settings& s);
    int check();

    RunOptions opts_;
    std::unique_ptr<FrontEnd> front_;       // a window, or nothing to see in headless runs
    std::unique_ptr<UrlOpener> urlOpener_;  // outlives the engine that uses it
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SettingsStore> store_;  // where a grown-up's choices are kept, if anywhere
    ScriptPlayer player_;
    std::unique_ptr<Autoplay> autoplay_;
    std::unique_ptr<Chaos> chaos_;  // --chaos: autoplay waits until it is over
    int exit_ = 0;
    int64_t frames_ = 0;
    Ticks prev_ = 0;
    double limit_ = 0;  // game seconds
    bool fixedSteps_ = false;
};

}  // namespace yt
