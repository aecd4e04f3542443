// What the runner's frame loop shows the game on: a window with its input,
// drawing, sound and clock, or nothing at all (headless runs, which step a
// fixed time a frame and draw only for screenshots). Both are made here and
// live in platform/sdl/; the loop sees only this interface.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace yt {

class Engine;

class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // Before the engine is made: false, with a message on standard error,
    // when there is nothing to show the game on. May set the screen's size
    // (a window's drawable, which the first scene may look at).
    virtual bool open(int& screenW, int& screenH) = 0;
    // Starts the game with `startGame` (its engine, or null when it could not
    // start) beside the front end's own start-up. False when the front end
    // could not be made ready; what startGame returned says the rest.
    virtual bool start(const std::function<Engine*()>& startGame) = 0;
    // A frame begins: the input since the last one goes to the engine. False
    // once the player asked to close.
    virtual bool beginFrame(Engine& e) = 0;
    // When the frame began by the real clock, for steps as long as frames
    // really take; none where frames step a fixed time.
    virtual std::optional<Ticks> frameBegan() const = 0;
    // The frame drawn and shown; its sound follows the scene.
    virtual void present(Engine& e) = 0;
    // Waits off the rest of a frame where nothing else paces the loop.
    virtual void pace() = 0;
    // The frame as a PNG.
    virtual bool screenshot(Engine& e, const std::string& file) = 0;
    // The system's (or the browser's) preferred locales, first first ("de-AT", "pt_BR").
    virtual std::vector<std::string> preferredLanguages() const { return {}; }
};

// No window and no sound; screenshots drawn by software onto a surface.
std::unique_ptr<FrontEnd> makeHeadlessFrontEnd();

// A resizable window (full screen at first when asked), with sound unless
// muted. Made at the start of a run: the time to the first frame counts from here.
struct WindowOptions {
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool mute = false;
};
std::unique_ptr<FrontEnd> makeWindowFrontEnd(const WindowOptions& options);

}  // namespace yt
