// The SDL front end of the runner: the game in a resizable window at 60
// frames a second (vertical sync, measured frame times), mouse and touch,
// sound, and PNG screenshots, from the window or, headless, from SDL's
// software renderer drawing onto a surface with no display at all.
#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/runner.h"
#include "platform/sdl/painter.h"

namespace yt {

// The longest step the game's logic is given, however long a frame took
// (a dragged window, a slow machine): one fifteenth of a second.
constexpr Ticks kMaxFrameStep = kTicksPerSecond / 15;

// runWindow's exit code when no window can be opened (no display).
constexpr int kNoWindowExitCode = 3;

class SdlFrontEnd : public FrontEnd {
public:
    SdlFrontEnd() = default;
    ~SdlFrontEnd() override;
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    bool screenshot(Engine& e, const std::string& file) override;
    int runWindow(Runner& r) override;

private:
    bool openWindow(const RunOptions& o);
    void closeWindow();
    void resized(Engine& e);

    std::chrono::steady_clock::time_point created_ = std::chrono::steady_clock::now();
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> painter_;
    // Headless screenshots: a software renderer on a surface of the screen's size.
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* offscreen_ = nullptr;
    std::unique_ptr<Painter> offscreenPainter_;
};

}  // namespace yt
