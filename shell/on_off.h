// Switches which of its children react to presses: children 0 and 1, or
// children 4 and 5.
#pragma once

#include "platform/engine.h"
#include "platform/members.h"

namespace yt {

class OnOff : public Component {
    YT_CLASS(OnOff, Component)
public:
    void onStart() override { Down(); }
    YT_METHOD(void, Up);
    YT_METHOD(void, Down);

private:
    void setTriggers(bool firstPair, bool lastPair);
};

}  // namespace yt
