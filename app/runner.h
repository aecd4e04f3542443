// The game runner behind the `yumtown` executable: its command line, the
// headless loop with a fixed time step, scripts and traces. The command line
// and the trace events are a contract that tests and scripted play rely on:
// extend them, never rename or drop what exists (README, docs/trace.md).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/script.h"
#include "platform/engine.h"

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
    // Window front end.
    int windowW = 1280, windowH = 720;
    bool fullscreen = false;
    bool mute = false;
    // Extensions of later features read their own options from here.
    std::vector<std::pair<std::string, std::string>> extra;
};

// 0: run; 1: help printed; 2: bad arguments (message in error).
int parseOptions(int argc, char** argv, RunOptions& o, std::string& error);
std::string usage();
std::string defaultContentDir(const char* argv0);

// What a front end (the window, the software renderer) adds to the runner.
struct FrontEnd {
    virtual ~FrontEnd() = default;
    // Writes a picture of the current frame; false when it cannot.
    virtual bool screenshot(Engine& e, const std::string& file) = 0;
    // Opens the window, starts the runner (Runner::start) at the window's
    // size and runs the game until it quits; returns the exit code.
    virtual int runWindow(class Runner& r) = 0;
};
void setFrontEnd(FrontEnd* f);
FrontEnd* frontEnd();

class Runner {
public:
    explicit Runner(RunOptions o);
    int run();  // the whole run; the exit code

    // Pieces the window loop shares with the headless loop.
    bool start();  // engine, trace, script, first scene; false on errors (message printed)
    void setScreenSize(int w, int h);  // the screen the engine starts with (a window's size)
    void beforeFrame(double t);  // script commands due at game time t
    void afterFrame(double t);   // screenshots, dumps, quit due at t
    bool finished(double t) const;
    Engine& engine() { return *engine_; }
    const RunOptions& options() const { return opts_; }
    int exitCode() const { return exit_; }
    int autoplayExit() const;  // the exit code, judged by autoplay when it ran

private:
    Vec2 targetScreen(const std::string& target, bool& ok) const;
    int dump();
    void addCommands(std::vector<ScriptCommand> cmds);

    RunOptions opts_;
    std::unique_ptr<UrlOpener> urlOpener_;  // outlives the engine that uses it
    std::unique_ptr<Engine> engine_;
    std::vector<ScriptCommand> script_;
    size_t next_ = 0;
    std::vector<ScriptCommand> afterThisFrame_;
    Vec2 pointer_{};
    struct Move { Vec2 from, to; double t0 = 0, dur = 0; bool on = false; } move_;
    std::vector<std::pair<double, std::string>> shots_;
    std::unique_ptr<Autoplay> autoplay_;
    int exit_ = 0;
};

}  // namespace yt
