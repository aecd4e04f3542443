// Plays timed commands (a script's, autoplay's, chaos's) into the engine's
// input: the pointer pressed, moved (in steps over a time, so that drags
// follow), released and clicked on targets; the back key. Screenshots, dumps
// and quits wait for the end of their frame, with the screenshots timed by
// --screenshot, for the runner to carry out.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/script.h"
#include "platform/engine.h"

namespace yt {

class ScriptPlayer {
public:
    using TimedShots = std::vector<std::pair<double, std::string>>;

    ScriptPlayer() = default;
    ScriptPlayer(std::vector<ScriptCommand> script, TimedShots shots)
        : script_(std::move(script)), shots_(std::move(shots)) {}

    // Into the part of the script still to come, keeping it in time order.
    void add(const std::vector<ScriptCommand>& cmds);
    // The input due by game time t.
    void play(Engine& e, double t);
    // What waits for the end of the frame at t: the script's, then the timed screenshots.
    std::vector<ScriptCommand> takeFrameEnd(double t);

private:
    bool apply(Engine& e, const ScriptCommand& c);  // false: its target was not found
    Vec2 targetScreen(const Engine& e, const std::string& target, bool& ok) const;

    std::vector<ScriptCommand> script_;
    size_t next_ = 0;
    TimedShots shots_;
    std::vector<ScriptCommand> frameEnd_;
    Vec2 pointer_{};
    struct Move {
        Vec2 from, to;
        double t0 = 0, dur = 0;
        bool on = false;
    } move_;
};

}  // namespace yt
