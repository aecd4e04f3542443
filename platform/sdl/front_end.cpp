/*
 * Runs the game in an SDL window and writes screenshots with or without one. runWindow() opens the
 * window, starts the runner at the window's real pixel size, and then repeats: events to
 * EventInput, one measured step of the engine, silencing, drawing, presenting. renderer_ is set
 * just while a window is open, and screenshot() chooses its way by it. Painters go before their
 * renderers and the sound before SDL itself, which is why the order of the closing steps matters.
 */
#include "platform/sdl/front_end.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>

#include "platform/sdl/audio.h"
#include "platform/sdl/events.h"

namespace yt {

// Each thing goes before what it draws with: painter, renderer, surface. closeWindow() comes last
// because it may shut SDL down; after runWindow() it finds nothing left to close.
SdlFrontEnd::~SdlFrontEnd() {
    offscreenPainter_.reset();
    if (offscreen_) SDL_DestroyRenderer(offscreen_);
    if (surface_) SDL_FreeSurface(surface_);
    closeWindow();
}

bool SdlFrontEnd::screenshot(Engine& e, const std::string& file) {
    int w = e.screenWidth(), h = e.screenHeight();
    SDL_Surface* shot = nullptr;
    bool ok = false;
    if (renderer_) {
        // In the window: the frame as the window shows it.
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        // Drawn again just for the reading: after a present the contents of the back buffer are
        // not defined. This picture is not presented.
        painter_->draw();
        shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
             IMG_SavePNG(shot, file.c_str()) == 0;
        if (shot) SDL_FreeSurface(shot);
    } else {
        // The surface and its painter, with the textures it has made, are kept from one screenshot
        // to the next and made anew only when the screen's size changes.
        if (!surface_ || surface_->w != w || surface_->h != h) {
            offscreenPainter_.reset();
            if (offscreen_) SDL_DestroyRenderer(offscreen_);
            if (surface_) SDL_FreeSurface(surface_);
            // Cleared because the new surface may fail; the destroyed renderer must not be found
            // here by the next call or the destructor.
            offscreen_ = nullptr;
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (surface_) offscreen_ = SDL_CreateSoftwareRenderer(surface_);
            if (offscreen_) offscreenPainter_ = std::make_unique<Painter>(offscreen_, e);
        }
        if (offscreenPainter_) {
            offscreenPainter_->draw();
            // SDL gathers draw commands; presenting makes the software renderer carry them out on
            // the surface before it is saved.
            SDL_RenderPresent(offscreen_);
            ok = IMG_SavePNG(surface_, file.c_str()) == 0;
        }
    }
    if (!ok) std::fprintf(stderr, "yumtown: screenshot %s: %s\n", file.c_str(), SDL_GetError());
    return ok;
}

bool SdlFrontEnd::openWindow(const RunOptions& o) {
    // A touch must not arrive a second time as a mouse click, nor a click as a touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The hints are set before the video subsystem starts, so that they hold from the first event
    // on.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // With this the back button arrives as a key event, which EventInput turns into the back key.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "yumtown: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    // Without a display SDL falls back to drivers that draw where nobody sees;
    // that is no window, unless someone asked for such a driver by name.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // Read after the start of SDL just to tell a driver that was asked for from one SDL fell back
    // to; an empty value counts as not asked.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
        std::fprintf(stderr, "yumtown: cannot open a window: there is no display (only SDL's '%s' driver)\n",
                     driver.c_str());
        SDL_Quit();
        return false;
    }
    // With high DPI allowed the drawable can have more pixels than the window has units. Sizes for
    // the engine therefore come from the renderer's output, and mouse positions are scaled.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow("Yum Town", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.windowW, o.windowH, flags);
    if (window_) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    // One test covers both failures, as without a window no renderer is tried. A window that got
    // no renderer is destroyed by closeWindow().
    if (!renderer_) {
        std::fprintf(stderr, "yumtown: cannot open a window: %s\n", SDL_GetError());
        closeWindow();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    return true;
}

// Can be called twice: the pointers are cleared, and SDL is shut down only while its video part
// runs. SDL_Quit ends every SDL subsystem, so anything else that uses SDL has to be gone by then.
void SdlFrontEnd::closeWindow() {
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_Quit();
}

// Tells the engine only of a real change, so a full screen switch followed by its own size event
// sets the size once.
void SdlFrontEnd::resized(Engine& e) {
    int w, h;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w != e.screenWidth() || h != e.screenHeight()) e.setScreenSize(w, h);
}

int SdlFrontEnd::runWindow(Runner& r) {
    if (!openWindow(r.options())) return kNoWindowExitCode;
    int w, h;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    r.setScreenSize(w, h);  // before the first scene loads: it may look at the screen's shape
    if (!r.start()) {
        closeWindow();
        return r.autoplayExit();
    }
    Engine& e = r.engine();
    std::unique_ptr<MixerAudio> audio;
    if (!r.options().mute) {
        audio = std::make_unique<MixerAudio>(e);
        // Without a device the engine is given no output, though the object stays until the end.
        if (audio->open()) e.setAudioOutput(audio.get());
    }
    painter_ = std::make_unique<Painter>(renderer_, e);
    EventInput input;

    const Uint64 freq = SDL_GetPerformanceFrequency();
    auto ticksBetween = [freq](Uint64 from, Uint64 to) {
        // Multiplied before dividing, to keep the fraction of a second: 160000 counts at 10
        // million a second would otherwise come out as 0.
        return static_cast<Ticks>((to - from) * kTicksPerSecond / freq);
    };
    Uint64 last = SDL_GetPerformanceCounter();
    bool first = true;
    while (!e.quitRequested()) {
        Uint64 frameStart = SDL_GetPerformanceCounter();
        for (SDL_Event ev; SDL_PollEvent(&ev);) {
            int ww, wh;
            // Asked for at each event, since one handled just before may have changed the window's
            // size.
            SDL_GetWindowSize(window_, &ww, &wh);
            switch (input.handle(ev, e.input(), ww, wh, e.screenWidth(), e.screenHeight())) {
            case EventInput::Action::Quit: e.requestQuit(); break;
            case EventInput::Action::Resized: resized(e); break;
            case EventInput::Action::ToggleFullscreen: {
                bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                resized(e);
                break;
            }
            case EventInput::Action::None: break;
            }
        }
        if (e.quitRequested()) break;
        // The first frame takes no time, so loading does not count as play. A later hitch of half
        // a second moves the game on by kMaxFrameStep only.
        Ticks dt = first ? 0 : std::clamp<Ticks>(ticksBetween(last, frameStart), 0, kMaxFrameStep);
        last = frameStart;
        first = false;
        double t = ticksToSeconds(e.now() + dt);
        r.beforeFrame(t);
        e.frame(dt);
        r.afterFrame(t);
        // After the step, so that objects it destroyed or hid fall silent in the same frame.
        if (audio) audio->silenceGone();
        painter_->draw();
        SDL_RenderPresent(renderer_);
        if (e.frameCount() == 0) {
            auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - created_);
            e.log("first frame drawn " + std::to_string(ms.count()) + " ms after start");
        }
        if (r.finished(t)) break;
        // Vertical sync paces the loop; where it does not (no compositor,
        // software drawing) sleep off the rest of a sixtieth of a second.
        Ticks spent = ticksBetween(frameStart, SDL_GetPerformanceCounter());
        // Ticks are microseconds here: with 10000 spent of 16666 it sleeps 6 ms. Less than a
        // millisecond left is not worth a delay, which counts in whole ones.
        if (spent + 1000 < kTicksPerSecond / 60) SDL_Delay(static_cast<Uint32>((kTicksPerSecond / 60 - spent) / 1000));
    }
    if (!e.quitRequested()) e.requestQuit();
    // The engine lets go of the output before it is destroyed, and the mixer closes before
    // closeWindow() shuts SDL down.
    e.setAudioOutput(nullptr);
    audio.reset();
    closeWindow();
    return r.autoplayExit();
}

}  // namespace yt
