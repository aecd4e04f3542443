/*
 * Translates one SDL event at a time into pointer and key calls on Input, or into an Action for
 * the caller. Mouse and touch share a single pointer: holder_ records which device pressed it, and
 * until that device releases it, presses from the other are ignored. Events that need nothing from
 * the window return Action::None, whether or not they changed the input.
 */
#include "platform/sdl/events.h"

namespace yt {

EventInput::Action EventInput::handle(const SDL_Event& ev, Input& in, int windowW, int windowH, int screenW,
                                      int screenH) {
    auto fromWindow = [&](float x, float y) {
        // Scales window units to drawable pixels and flips y. With an 800x600 window on a
        // 1600x1200 drawable, (200, 150) becomes (400, 900). A zero window size falls back to
        // factor 1 rather than dividing by zero.
        float kx = windowW > 0 ? static_cast<float>(screenW) / static_cast<float>(windowW) : 1;
        float ky = windowH > 0 ? static_cast<float>(screenH) / static_cast<float>(windowH) : 1;
        return Vec2{x * kx, static_cast<float>(screenH) - y * ky};
    };
    // Finger positions are fractions of the window.
    auto fromTouch = [&](float x, float y) {
        return Vec2{x * static_cast<float>(screenW), (1 - y) * static_cast<float>(screenH)};
    };
    switch (ev.type) {
    case SDL_QUIT: return Action::Quit;
    case SDL_RENDER_DEVICE_RESET: return Action::DrawingLost;
    case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) return Action::Resized;
        break;
    case SDL_KEYDOWN:
        // Auto-repeat is dropped, so a held key acts once; a held F11 does not keep flipping full
        // screen.
        if (ev.key.repeat) break;
        if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.scancode == SDL_SCANCODE_AC_BACK ||
            ev.key.keysym.sym == SDLK_AC_BACK)
            in.keyDown(Key::Back);
        else if (ev.key.keysym.sym == SDLK_TAB || ev.key.keysym.sym == SDLK_RIGHT) in.keyDown(Key::Tab);
        else if (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER) in.keyDown(Key::Enter);
        else if (ev.key.keysym.sym == SDLK_SPACE) in.keyDown(Key::Space);
        else if (ev.key.keysym.sym == SDLK_F11) return Action::ToggleFullscreen;
        break;
    case SDL_MOUSEMOTION:
        // SDL can also report touches as mouse events under this id; the finger cases already
        // handle them. Plain mouse motion passes without a button held, so hovering works.
        if (ev.motion.which == SDL_TOUCH_MOUSEID || holder_ == Holder::Finger) break;
        in.pointerMove(fromWindow(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const SDL_MouseButtonEvent& b = ev.button;
        if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) break;
        Vec2 p = fromWindow(static_cast<float>(b.x), static_cast<float>(b.y));
        // A press takes the pointer only when it is free, and a release counts only if the mouse
        // holds it, so downs and ups stay paired.
        if (ev.type == SDL_MOUSEBUTTONDOWN && holder_ == Holder::None) {
            holder_ = Holder::Mouse;
            // Move first, so the press happens with the pointer already at its new place.
            in.pointerMove(p);
            in.pointerDown(p);
        } else if (ev.type == SDL_MOUSEBUTTONUP && holder_ == Holder::Mouse) {
            holder_ = Holder::None;
            in.pointerMove(p);
            in.pointerUp(p);
        }
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& f = ev.tfinger;
        Vec2 p = fromTouch(f.x, f.y);
        if (ev.type == SDL_FINGERDOWN) {
            if (holder_ != Holder::None) break;  // only the first finger points
            holder_ = Holder::Finger;
            finger_ = f.fingerId;
            in.pointerMove(p);
            // Other fingers fail this test. If a second finger is still down when the first lifts,
            // its motion stays ignored until a new touch begins.
            in.pointerDown(p);
        } else if (holder_ == Holder::Finger && f.fingerId == finger_) {
            in.pointerMove(p);
            if (ev.type == SDL_FINGERUP) {
                holder_ = Holder::None;
                in.pointerUp(p);
            }
        }
        break;
    }
    default: break;
    }
    return Action::None;
}

}  // namespace yt
