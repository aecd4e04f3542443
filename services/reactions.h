// A character who answers the child: each finished step plays the next of
// her reactions (a smile, a clap, a thumbs up, a little jump...) as a state of
// her animator, the state machine on the same object; each reaction's clip
// ends in her resting state, which breathes and blinks, as the scene wires it.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/members.h"

namespace yt {

class Reactions : public Component {
    YT_CLASS(Reactions, Component)
public:
    YT_FIELD(std::vector<std::string>, moves);  // the reactions' states, played in turn
    // The states a reaction may interrupt (besides the reactions themselves);
    // empty: any. Another state (an animation of the level's own) is left to finish.
    YT_FIELD(std::vector<std::string>, from);

    YT_METHOD(void, react);  // the next reaction, if she is free to react

    // Every shown character in the running scene reacts.
    static void everyone();

private:
    size_t next_ = 0;
    Vec3 home_;  // where she stands, taken at her first reaction (after the level's layout)
    bool homeSet_ = false;
};

}  // namespace yt
