// The pointer: presses, drags and releases of world objects with an enabled
// box trigger, presses, holds and clicks of UI buttons and drags of scroll views. The hit test is
// done here once: UI above the world, the highest draw order first.
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/display.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace yt {

namespace {
bool inside(Vec2 p, Vec2 min, Vec2 max) { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
}  // namespace

void Engine::runInput() {
    input_.released_ = input_.pressed_ = input_.back_ = false;
    input_.byKey_ = keyRelease_;
    std::vector<InputEvent> events;
    events.swap(input_.queue_);
    bool pressedNow = false;
    // A key's choice pressed last frame lifts now, where it went down.
    if (keyRelease_) {
        keyRelease_ = false;
        if (input_.held_) {
            input_.held_ = false;
            input_.released_ = true;
            release();
        }
    }
    bool switching = settings_.get(setting::switchScan) > 0, tapped = false;
    std::vector<Key> keys;
    for (const InputEvent& e : events) {
        switch (e.kind) {
        case InputEvent::Down:
            // One switch: a tap on nothing that takes it chooses what the ring
            // is on; on a button or a thing it is a tap as ever (a grown-up's).
            if (switching && !pickUI(e.screen).isSet() && !pickWorld(e.screen, true).isSet()) {
                tapped = swallowUp_ = true;
                break;
            }
            input_.position_ = e.screen;
            if (input_.held_) release();  // a second down without an up: end the first press
            input_.held_ = true;
            input_.pressed_ = true;
            pressedNow = true;
            press(e.screen);
            break;
        case InputEvent::Move:
            if (!swallowUp_) input_.position_ = e.screen;
            break;
        case InputEvent::Up:
            if (swallowUp_) {
                swallowUp_ = false;
                break;
            }
            input_.position_ = e.screen;
            if (!input_.held_) break;
            input_.held_ = false;
            input_.released_ = true;
            release();
            break;
        case InputEvent::KeyDown:
            if (e.key == Key::Back) input_.back_ = true;
            else keys.push_back(e.key);
            break;
        }
    }
    runFocus(keys, tapped);
    if (input_.byKey_) pressedNow = true;
    if (input_.held_ && !pressedNow) {
        if (SceneObject* o = pressed_.get()) {
            if (o->activeInHierarchy()) {
                std::vector<Ref<Component>> comps = o->components();
                for (const Ref<Component>& r : comps)
                    if (Component* c = r.get(); c && c->enabled()) dispatch(*c, "drag", [c] { c->onDrag(); });
            }
        }
        if (ScrollView* sv = draggedScroll_.get()) {
            Vec2 now = screenToCanvas(input_.position_);
            // A list hidden under the finger (a press that closed it) stays where it was.
            if (sv->object()->activeInHierarchy()) sv->scrollBy(now.y - lastDragCanvas_.y);
            lastDragCanvas_ = now;
        }
    }
    // A held button's hold binding runs every frame, the press's own included,
    // while the pointer stays on the button.
    if (Button* b = pressedButton_.get();
        input_.held_ && b && !b->onHold.method.empty() && pickUI(input_.position_) == b->object() && b->reachable()) {
        context_.push_back(b);
        b->hold();
        context_.pop_back();
    }
}

void Engine::press(Vec2 screen) {
    pressed_ = {};
    pressedButton_ = {};
    draggedScroll_ = {};
    ObjectRef ui = pickUI(screen);
    if (SceneObject* u = ui.get()) {
        if (Ref<Button> b = u->button(); b && b->reachable()) {
            pressedButton_ = b;
            selected_ = b;
            if (!b->onPress.method.empty()) {
                context_.push_back(b.get());
                b->pressDown();
                context_.pop_back();
            }
        }
        // A press on a scroll view's content can also drag it.
        for (SceneObject* p = u; p; p = p->parent().get())
            if (Ref<ScrollView> sv = p->get<ScrollView>()) {
                draggedScroll_ = sv;
                break;
            }
        lastDragCanvas_ = screenToCanvas(screen);
        return;
    }
    pressWorld(pickWorld(screen));
}

void Engine::pressWorld(ObjectRef hit) {
    SceneObject* o = hit.get();
    if (!o) return;
    pressed_ = hit;
    Trace::Fields f;
    f["object"] = o->path();
    traceEvent("press", f);
    std::vector<Ref<Component>> comps = o->components();
    for (const Ref<Component>& r : comps)
        if (Component* c = r.get(); c && c->enabled()) dispatch(*c, "press", [c] { c->onPress(); });
}

void Engine::release() {
    draggedScroll_ = {};
    if (Button* b = pressedButton_.get()) {
        pressedButton_ = {};
        ObjectRef under = pickUI(input_.position_);
        // A button bound only on press or hold has nothing to do on release.
        bool clicks = !b->onClick.method.empty() || (b->onPress.method.empty() && b->onHold.method.empty());
        if (clicks && under == b->object() && b->reachable()) {
            context_.push_back(b);
            b->click();
            context_.pop_back();
        }
    }
    ObjectRef held = pressed_;
    pressed_ = {};
    SceneObject* o = held.get();
    if (!o || !o->activeInHierarchy()) return;
    Trace::Fields f;
    f["object"] = o->path();
    traceEvent("release", f);
    std::vector<Ref<Component>> comps = o->components();
    for (const Ref<Component>& r : comps)
        if (Component* c = r.get(); c && c->enabled()) dispatch(*c, "release", [c] { c->onRelease(); });
}

ObjectRef Engine::pickUI(Vec2 screen) const {
    Canvas* cv = canvas();
    if (!cv) return {};
    Vec2 p = screenToCanvas(screen);
    // A fingertip in canvas units: buttons smaller than that take presses
    // around them too, the nearest first, unless something is drawn over the
    // spot (a later exact hit) or the press is exactly on a button.
    float unitPx = std::fabs(worldToScreen({0, 1, 0}).y - worldToScreen({0, 0, 0}).y);
    float fingertip = cv->scale() > 0 ? kPressSize * unitPx / cv->scale() : 0;
    ObjectRef best, near;
    float nearDistance = 0;
    // Later in drawing order is on top: keep the last hit.
    std::function<void(const SceneObject&, bool)> walk = [&](const SceneObject& o, bool clipped) {
        if (!o.activeSelf() || clipped) return;
        bool clipsChildren = false;
        if (o.isUI()) {
            Vec2 mn, mx;
            o.canvasBox(mn, mx);
            // A control scaled to nothing (waiting to pop in) has no inside, not even its centre.
            bool shown = mx.x > mn.x && mx.y > mn.y;
            bool in = inside(p, mn, mx) && shown;
            if (in && groupBlocks(o)) {
                Ref<Button> b = o.button();
                Ref<Image> im = o.image();
                if (b || (im && im->raycastTarget)) {
                    best = o.ref();
                    near = {};
                }
            } else if (shown && o.button() && groupBlocks(o)) {
                float padX = std::max(0.0f, (fingertip - (mx.x - mn.x)) / 2),
                      padY = std::max(0.0f, (fingertip - (mx.y - mn.y)) / 2);
                float dx = std::max({mn.x - p.x, p.x - mx.x, 0.0f}), dy = std::max({mn.y - p.y, p.y - mx.y, 0.0f});
                if (dx <= padX && dy <= padY && (!near.isSet() || dx + dy < nearDistance)) {
                    near = o.ref();
                    nearDistance = dx + dy;
                }
            }
            clipsChildren = o.get<ScrollView>() && !in;
        }
        for (ObjectRef c : o.children())
            if (SceneObject* x = c.get()) walk(*x, clipsChildren);
    };
    std::vector<Canvas*> canvases;
    for (const Ref<Component>& r : componentsOf(ComponentKind::Canvas))
        if (auto* c = static_cast<Canvas*>(r.get()); c && c->object()->activeInHierarchy()) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->order < b->order; });
    for (Canvas* c : canvases) walk(*c->self(), false);
    // The grown box only fills a gap: not over something in the world a child presses.
    if (SceneObject* b = best.get(); near.isSet() && !(b && b->button()) && !pickWorld(screen, true).isSet())
        return near;
    return best;
}

namespace {
bool takesPresses(const SceneObject& o) {
    for (const Ref<Component>& c : o.components())
        if (c->enabled() && c->takesPresses()) return true;
    return false;
}
}  // namespace

// Something a child presses wins over what only catches drops (a target, a
// catch area) even where that lies over it: exactly on its box first, then
// the nearest within its grown box; a press on nothing of the kind goes to
// whatever box it is on.
ObjectRef Engine::pickWorld(Vec2 screen, bool takersOnly) const {
    Vec3 w = screenToWorld({screen.x, screen.y, 0});
    ObjectRef best, taker;
    int bestOrder = 0, takerOrder = 0;
    // Highest draw order wins; on a tie the one later in the hierarchy (drawn later) wins.
    forEachObject(
        [&](SceneObject& o) {
            if (o.isUI()) return;
            Ref<BoxTrigger> t = o.trigger();
            if (!t || !t->enabled() || !o.activeInHierarchy() || !t->contains({w.x, w.y})) return;
            int order = o.drawOrder();
            if (!best.isSet() || order >= bestOrder) {
                best = o.ref();
                bestOrder = order;
            }
            if (takesPresses(o) && (!taker.isSet() || order >= takerOrder)) {
                taker = o.ref();
                takerOrder = order;
            }
        },
        false);
    if (taker.isSet()) return taker;
    ObjectRef near = pickNear(w);
    return near.isSet() || takersOnly ? near : best;
}

// A press beside every box: the thing a child presses whose box is nearest,
// if the press is inside its grown box (or, tapping to play, within reach).
ObjectRef Engine::pickNear(Vec3 w) const {
    float reach = settings_.get(setting::tapToPlay) ? kTapReach : 0;
    ObjectRef best;
    float bestDistance = 0;
    forEachObject(
        [&](SceneObject& o) {
            if (o.isUI() || !o.activeInHierarchy()) return;
            Ref<BoxTrigger> t = o.trigger();
            if (!t || !t->enabled() || !takesPresses(o)) return;
            Vec2 mn, mx;
            t->box(mn, mx);
            float dx = std::max({mn.x - w.x, w.x - mx.x, 0.0f}), dy = std::max({mn.y - w.y, w.y - mx.y, 0.0f});
            float padX = std::max(0.0f, (kPressSize - (mx.x - mn.x)) / 2),
                  padY = std::max(0.0f, (kPressSize - (mx.y - mn.y)) / 2);
            float d = std::sqrt(dx * dx + dy * dy);
            if (!(dx <= padX && dy <= padY) && d > reach) return;
            if (!best.isSet() || d < bestDistance) {
                best = o.ref();
                bestDistance = d;
            }
        },
        false);
    return best;
}

}  // namespace yt
