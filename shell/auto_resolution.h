// Fits the camera's view to the screen's shape at start-up and places the
// strip object near the top edge of the view. Landscape screens narrower than
// 16:9 get a taller view, so that the width of a 16:9 view always fits.
#pragma once

#include "platform/engine.h"
#include "platform/members.h"

namespace yt {

class AutoResolution : public Component {
    YT_CLASS(AutoResolution, Component)
public:
    YT_FIELD(float, ratio);  // the screen quotient computed at start-up; read by nothing else
    YT_FIELD(ObjectRef, BlackStrip);

    void onStart() override;
    // Half the view's height for a screen of w x h pixels, from the plain size.
    static float viewSize(int w, int h, float size);
};

}  // namespace yt
