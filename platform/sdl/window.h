// The SDL window behind the window's front end (window_front_end.cpp; the
// frame loop is the runner's): a resizable window with an accelerated renderer and
// vertical sync, its events turned into the engine's input (events.h), the
// engine's frame drawn (painter.h) and presented, PNG screenshots, and the
// time. Headless runs take their screenshots with SurfaceShots instead: SDL's
// software renderer drawing onto a surface, with no display at all.
#pragma once

#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/sdl/events.h"
#include "platform/sdl/painter.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace yt {

class Engine;

// Monotonic time in ticks, for measuring frames; and a nap of about that long.
Ticks monotonicNow();
void sleepFor(Ticks t);

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False, with a message on standard error, when no window can be opened
    // (no display, or only SDL's drivers that draw where nobody sees).
    bool open(int width, int height, bool fullscreen);
    // Making the renderer is most of what opening a window costs (a driver
    // coming up), so it is done in two halves that may run side by side:
    // makeRenderer on the window's thread, prepare on another as the engine's
    // first scene is ready (it starts decoding that frame's pictures); then
    // attach. False, with a message, when there is no renderer to be had.
    bool makeRenderer();
    void prepare(Engine& e);
    void attach(Engine& e);
    // The drawable's size in pixels, which is the engine's screen.
    void drawableSize(int& w, int& h) const;
    // Hands the waiting events to the engine's input and follows a new size
    // and F11 (full screen) itself, and makes its drawing anew when the GPU's
    // context was lost (SDL_RENDER_DEVICE_RESET); false once the window was
    // asked to close or could not be made anew.
    bool pollEvents(Engine& e);
    // Draws the engine's frame and shows it.
    void present();
    // The frame as the window shows it, as a PNG.
    bool screenshot(const std::string& file);

private:
    void resized(Engine& e);
    bool remake(Engine& e);
    void close();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> painter_;
    EventInput input_;
};

// Screenshots of headless runs: a software renderer on a surface of the
// screen's size, made again when the screen's size changes.
class SurfaceShots {
public:
    SurfaceShots() = default;
    ~SurfaceShots();
    SurfaceShots(const SurfaceShots&) = delete;
    SurfaceShots& operator=(const SurfaceShots&) = delete;

    bool screenshot(Engine& e, const std::string& file);

private:
    void release();

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> painter_;
};

}  // namespace yt
