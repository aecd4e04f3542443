// A software surface of the engine's screen with a painter on it: the frames
// drawn as the window draws them, with no display, read back pixel by pixel.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/engine.h"
#include "platform/sdl/painter.h"

namespace yt::test {

class Surface {
public:
    // Without a renderer the painter only works out what it would draw.
    explicit Surface(Engine& e, bool withRenderer = true) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, e.screenWidth(), e.screenHeight(), 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        painter_ = std::make_unique<Painter>(withRenderer ? renderer_ : nullptr, e);
    }
    ~Surface() {
        painter_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    void attach() { painter_->setRenderer(renderer_); }  // a painter made without one gets it now
    void draw() {
        painter_->draw();
        SDL_RenderPresent(renderer_);
    }
    // Colour at a pixel, y down from the top.
    SDL_Color at(int x, int y) const {
        Uint32 p = static_cast<Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
        SDL_Color c;
        SDL_GetRGBA(p, surface_->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    Painter& painter() { return *painter_; }
    TextureCache& textures() { return painter_->textures(); }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> painter_;
};

}  // namespace yt::test
