// What is seen and pressed: sprite displays, box triggers and the camera.
// Animation is in animation.cpp, sound in audio_source.cpp, particles in
// particles.cpp.
#include "platform/display.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"

namespace yt {

// ---- sprite display and box trigger ---------------------------------------------------

void SpriteDisplay::setOrder(int o) {
    order = o;
    Trace::Fields f;
    f["object"] = object()->path();
    f["order"] = o;
    traceNow("order", f);
}

void SpriteDisplay::bounds(Vec2& min, Vec2& max) const {
    Vec3 p = object()->position();
    Vec3 s = object()->lossyScale();
    Vec2 size = sprite ? sprite->boundsSize() : Vec2{0, 0};
    Vec2 pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
    float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    // The pivot is a fraction of the size: at x = 10 with width 4 and pivot 0.25, the box runs
    // from 9 to 13.
    min = {p.x - pivot.x * w, p.y - pivot.y * h};
    max = {min.x + w, min.y + h};
}

YT_COMPONENT(SpriteDisplay);

void BoxTrigger::remove() {
    if (Engine* e = Engine::current(); e && attached()) {
        // Switched off at once, since the component itself lives on until the deferred
        // destruction.
        setEnabled(false);
        e->destroyLater(*this);
    }
}

void BoxTrigger::box(Vec2& min, Vec2& max) const {
    Vec3 p = object()->position();
    Vec3 s = object()->lossyScale();
    // The offset keeps the sign of the scale while the size drops it: with scale.x = -2, offset 1
    // moves the centre 2 to the left and size 1 still gives width 2.
    Vec2 c{p.x + offset.x * s.x, p.y + offset.y * s.y};
    Vec2 half{size.x * std::fabs(s.x) * 0.5f, size.y * std::fabs(s.y) * 0.5f};
    min = {c.x - half.x, c.y - half.y};
    max = {c.x + half.x, c.y + half.y};
}

bool BoxTrigger::contains(Vec2 w) const {
    Vec2 mn, mx;
    box(mn, mx);
    // Edges count as inside.
    return w.x >= mn.x && w.x <= mx.x && w.y >= mn.y && w.y <= mx.y;
}

YT_COMPONENT(BoxTrigger);

YT_COMPONENT(Camera);

}  // namespace yt
