// A child's chaos: random presses, taps, drags, long presses, clicks on
// buttons, back keys and bursts of the highlight's keys (Tab, Enter, Space;
// only Tab while the exit popup is up), at a child's pace, for a while of game time; seeded,
// so a run repeats. Half the gestures aim at something that can be pressed
// (a world object with an enabled box trigger, a button that can be reached),
// half anywhere on the screen; none presses the exit popup's "yes", so the
// game goes on. When the time is up the finger comes off the screen, the exit
// popup is answered "no" if it is open, and the run goes on as it would: with
// --autoplay the game is played on from the level selection.
#pragma once

#include <string>
#include <vector>

#include "app/script.h"
#include "platform/random.h"

namespace yt {

class Engine;

class Chaos {
public:
    Chaos(uint32_t seed, double seconds) : rng_(seed ^ 0x5eedc4a0u), end_(seconds) {}

    // The commands of the gesture due now, while the chaos lasts.
    std::vector<ScriptCommand> beforeFrame(Engine& e, double t);
    // True in the one frame the chaos ends in.
    bool endsNow() const { return endsNow_; }
    bool over() const { return over_ && !endsNow_; }  // from the frame after it ended

private:
    std::string somewhere(Engine& e);  // a target: something pressable, or a point on the screen
    bool onTheYesButton(Engine& e, const std::string& target);
    Random rng_;
    double end_;
    double next_ = 0.5;  // when the next gesture starts
    bool over_ = false, endsNow_ = false;
};

}  // namespace yt
