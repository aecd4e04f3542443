#include "platform/sdl/window.h"

#include <SDL.h>

#include <cstdio>

#include "platform/engine.h"
#include "platform/sdl/image_library.h"
#include "platform/sdl/pictures.h"

namespace yt {

namespace {
// A missing image library leaves its reason in SDL's error slot, so that callers print
// SDL_GetError() whichever step failed.
bool savePng(SDL_Surface* s, const std::string& file) {
    std::string why;
    const ImageLibrary* img = imageLibrary(why);
    if (!img) {
        SDL_SetError("%s", why.c_str());
        return false;
    }
    return img->SavePNG(s, file.c_str()) == 0;
}
}  // namespace

Ticks monotonicNow() {
    static const Uint64 freq = SDL_GetPerformanceFrequency();
    // At 10,000,000 counts a second, a counter of 25,000,000 gives 2 whole seconds and a rest of
    // 5,000,000 counts, together 2,500,000 ticks.
    Uint64 c = SDL_GetPerformanceCounter();
    // Whole seconds and the rest apart, so that the product cannot overflow.
    return static_cast<Ticks>(c / freq) * kTicksPerSecond + static_cast<Ticks>((c % freq) * kTicksPerSecond / freq);
}

// SDL_Delay takes milliseconds of 1000 ticks: 2700 ticks sleep for 2 ms, and less than 1000, or a
// negative time, returns at once.
void sleepFor(Ticks t) {
    if (t >= 1000) SDL_Delay(static_cast<Uint32>(t / 1000));
}

// ---- the window -------------------------------------------------------------------------------

SdlWindow::~SdlWindow() { close(); }

bool SdlWindow::open(int width, int height, bool fullscreen) {
    // A touch must not arrive a second time as a mouse click, nor a click as a touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Android's back button then arrives as a key event instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "yumtown: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    learnTheCpu();  // before the content loads on its own thread
    // Without a display SDL falls back to drivers that draw where nobody sees;
    // that is no window, unless someone asked for such a driver by name.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as not asking.
    if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
        std::fprintf(stderr, "yumtown: cannot open a window: there is no display (only SDL's '%s' driver)\n",
                     driver.c_str());
        close();
        return false;
    }
    // With high DPI the drawable can have more pixels than the window has units, so sizes in
    // pixels and in window units are kept apart below.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow("Yum Town", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        std::fprintf(stderr, "yumtown: cannot open a window: %s\n", SDL_GetError());
        close();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    return true;
}

// Needs the window from open. The software fallback asks for no vertical sync, so presenting may
// not hold the loop back. On failure the window stays open until close.
bool SdlWindow::makeRenderer() {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) std::fprintf(stderr, "yumtown: cannot open a window: %s\n", SDL_GetError());
    return renderer_ != nullptr;
}

void SdlWindow::prepare(Engine& e) {
    painter_ = std::make_unique<Painter>(nullptr, e);
    painter_->draw();  // nothing to draw on yet: the pictures are decoded
}

void SdlWindow::attach(Engine& e) {
    painter_->setRenderer(renderer_);
    resized(e);  // the renderer's pixels, should they differ from the window's
}

// Takes things down in the reverse order of use: the painter draws with the renderer, and the
// renderer belongs to the window. The nulls let the destructor call this again after a failed
// open. SDL_Quit ends every SDL subsystem, sound included, so whatever else uses SDL must be gone
// by then.
void SdlWindow::close() {
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_Quit();
}

// Before makeRenderer the window's own pixels answer; with neither window nor renderer both sizes
// are 0.
void SdlWindow::drawableSize(int& w, int& h) const {
    w = h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    else if (window_) SDL_GetWindowSizeInPixels(window_, &w, &h);
}

void SdlWindow::resized(Engine& e) {
    int w, h;
    drawableSize(w, h);
    if (w != e.screenWidth() || h != e.screenHeight()) e.setScreenSize(w, h);
}

bool SdlWindow::pollEvents(Engine& e) {
    bool open = true;
    for (SDL_Event ev; SDL_PollEvent(&ev);) {
        int ww, wh;
        SDL_GetWindowSize(window_, &ww, &wh);
        switch (input_.handle(ev, e.input(), ww, wh, e.screenWidth(), e.screenHeight())) {
        case EventInput::Action::Quit: open = false; break;
        case EventInput::Action::Resized: resized(e); break;
        case EventInput::Action::DrawingLost: open = remake(e) && open; break;
        case EventInput::Action::ToggleFullscreen: {
            bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
            SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            resized(e);
            break;
        }
        case EventInput::Action::None: break;
        }
    }
    return open;
}

// The textures and the renderer went with the lost context: all are made
// again, and the pictures read again as they are drawn. The window too: on
// the web the renderer's end takes the canvas's input handlers with it, and
// only a new window brings them back.
bool SdlWindow::remake(Engine& e) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    Uint32 flags =
        SDL_GetWindowFlags(window_) & (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_FULLSCREEN_DESKTOP);
    painter_.reset();  // its textures, while their renderer is there
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = SDL_CreateWindow("Yum Town", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_ || !makeRenderer()) {
        std::fprintf(stderr, "yumtown: the drawing was lost and could not be made again: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    prepare(e);
    attach(e);
    e.log("drawing made anew: the GPU's context was lost");
    return true;
}

void SdlWindow::present() {
    painter_->draw();
    SDL_RenderPresent(renderer_);
}

bool SdlWindow::screenshot(const std::string& file) {
    int w, h;
    drawableSize(w, h);
    // Drawn afresh and read before any present, because a presented back buffer no longer has
    // defined contents.
    painter_->draw();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = shot &&
              SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
              savePng(shot, file);
    if (shot) SDL_FreeSurface(shot);
    if (!ok) std::fprintf(stderr, "yumtown: screenshot %s: %s\n", file.c_str(), SDL_GetError());
    return ok;
}

// ---- headless screenshots ---------------------------------------------------------------------

SurfaceShots::~SurfaceShots() { release(); }

void SurfaceShots::release() {
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

// Surface, renderer and painter are made as a chain in which each needs the one before, so testing
// painter_ below covers a failure of any of them.
bool SurfaceShots::screenshot(Engine& e, const std::string& file) {
    int w = e.screenWidth(), h = e.screenHeight();
    if (!surface_ || surface_->w != w || surface_->h != h) {
        release();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (renderer_) painter_ = std::make_unique<Painter>(renderer_, e);
    }
    bool ok = false;
    if (painter_) {
        painter_->draw();
        // SDL queues drawing commands; presenting carries them out on the surface, so saving has
        // to come after.
        SDL_RenderPresent(renderer_);
        ok = savePng(surface_, file);
    }
    if (!ok) std::fprintf(stderr, "yumtown: screenshot %s: %s\n", file.c_str(), SDL_GetError());
    return ok;
}

}  // namespace yt
