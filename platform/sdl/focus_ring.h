// The highlight ring of the keys and the switch: a thick bright yellow ring,
// navy edged so it shows on light and dark art alike, with a soft shadow,
// drawn above everything around whatever the engine's highlight is on
// (Engine::focusBox). With less motion the ready thing, which then keeps
// still, has a steady soft glow around it instead of its wiggle
// (Engine::readyThing). Each picture is made once for each size it is drawn at.
#pragma once

#include <SDL.h>

namespace yt {

class Engine;

class FocusRing {
public:
    enum class Look { Ring, Glow };
    explicit FocusRing(Look look = Look::Ring) : look_(look) {}
    ~FocusRing();
    FocusRing(const FocusRing&) = delete;
    FocusRing& operator=(const FocusRing&) = delete;
    void draw(SDL_Renderer* renderer, const Engine& engine);  // around what its look follows, if anything
    void forget();                                            // its renderer has gone, and its picture with it

private:
    Look look_;
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int w_ = 0, h_ = 0;
};

}  // namespace yt
