// Switches which of its children react to presses: children 0 and 1, or
// children 4 and 5.
#pragma once

#include "platform/engine.h"

namespace yt {

class OnOff : public Component {
public:
    void onStart() override { Down(); }
    void Up();
    void Down();
    static void describe(ClassBuilder<OnOff>& c);

private:
    void setTriggers(bool firstPair, bool lastPair);
};

}  // namespace yt
