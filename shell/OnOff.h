// Switches which of its children react to presses: children 0 and 1, or
// children 4 and 5.
#pragma once

#include "platform/engine.h"

class OnOff : public yt::Component {
public:
    void onStart() override { Down(); }
    void Up();
    void Down();
    static void describe(yt::ClassBuilder<OnOff>& c);

private:
    void setTriggers(bool firstPair, bool lastPair);
};
