// Fits the camera's view to the screen's shape at start-up and places the
// strip object near the top edge of the view.
#pragma once

#include "platform/engine.h"

class AutoResolution : public yt::Component {
public:
    float ratio = 0;  // the screen quotient computed at start-up; read by nothing else
    yt::ObjectRef BlackStrip;

    void onStart() override;
    static void describe(yt::ClassBuilder<AutoResolution>& c);
};
