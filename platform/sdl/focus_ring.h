// The highlight ring of the keys and the switch: a thick bright yellow ring,
// navy edged so it shows on light and dark art alike, with a soft shadow,
// drawn above everything around whatever the engine's highlight is on
// (Engine::focusBox). Its picture is made once for each size it is drawn at.
#pragma once

#include <SDL.h>

namespace yt {

class Engine;

class FocusRing {
public:
    FocusRing() = default;
    ~FocusRing();
    FocusRing(const FocusRing&) = delete;
    FocusRing& operator=(const FocusRing&) = delete;
    void draw(SDL_Renderer* renderer, const Engine& engine);
    void forget();  // its renderer has gone, and its picture with it

private:
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int w_ = 0, h_ = 0;
};

}  // namespace yt
