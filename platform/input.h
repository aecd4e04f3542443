// Pointer and keys as the engine sees them. Front ends (the window, the
// runner's scripts) queue events; the engine handles them at the start of the
// next frame, in order. Screen positions are pixels, origin at the bottom left.
#pragma once

#include <vector>

#include "platform/math.h"

namespace yt {

// Tab (the window's right arrow too) moves the highlight; Enter and Space
// choose what it is on (with one switch, any of them chooses).
enum class Key { Back, Tab, Enter, Space };

struct InputEvent {
    enum Kind { Down, Move, Up, KeyDown } kind;
    Vec2 screen{};
    Key key = Key::Back;
};

class Input {
public:
    void pointerDown(Vec2 screen) { queue_.push_back({InputEvent::Down, screen}); }
    void pointerMove(Vec2 screen) { queue_.push_back({InputEvent::Move, screen}); }
    void pointerUp(Vec2 screen) { queue_.push_back({InputEvent::Up, screen}); }
    void keyDown(Key k) { queue_.push_back({InputEvent::KeyDown, {}, k}); }

    Vec2 pointerPosition() const { return position_; }
    bool pointerHeld() const { return held_; }
    bool releasedThisFrame() const { return released_; }
    bool pressedThisFrame() const { return pressed_; }
    bool backPressedThisFrame() const { return back_; }
    // This frame's press or release is a key's choice of the highlighted thing:
    // a tap on it, never a drag (tapping to play or not).
    bool byKey() const { return byKey_; }

private:
    friend class Engine;
    std::vector<InputEvent> queue_;
    Vec2 position_{};
    bool held_ = false, released_ = false, pressed_ = false, back_ = false, byKey_ = false;
};

}  // namespace yt
