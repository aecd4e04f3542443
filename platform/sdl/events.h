// Turns SDL's window events into the engine's input: the left mouse button and
// the first finger on a touch screen are the pointer (a touch never also
// counts as a mouse event), positions go from window pixels with y down to
// screen pixels with y up, Escape and the platform's back button are the back
// key. What the window itself must do (quit, full screen, a new size, its
// drawing made anew once the GPU's context was lost) is handed back to the
// window (window.h).
#pragma once

#include <SDL.h>

#include "platform/input.h"

namespace yt {

class EventInput {
public:
    enum class Action { None, Quit, ToggleFullscreen, Resized, DrawingLost };

    // window: the window's size in its own coordinates (mouse events);
    // screen: the drawable's size in pixels, which is the engine's screen.
    Action handle(const SDL_Event& ev, Input& in, int windowW, int windowH, int screenW, int screenH);

private:
    enum class Holder { None, Mouse, Finger };
    Holder holder_ = Holder::None;
    SDL_FingerID finger_ = 0;
};

}  // namespace yt
