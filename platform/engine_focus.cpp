// The keys and the one switch: a highlight ring over what a child may press
// now, moved by Tab (or by itself every "switchScan" seconds) and chosen by
// Enter or Space (with the switch, by any key or a tap on nothing). A choice is
// a tap on the thing's own spot: pressed this frame, lifted the next, so that
// buttons click and things that take presses are pressed and released as a
// finger would, and a draggable goes where the hint hand points as a tap
// sends it (DragItem::sendToHandIfTapped, which Input::byKey lets through).
//
// One press at most a frame, none while the last choice is still down or
// what it sent is still on its way, a finger holds the pointer or the scene
// is changing: a held key, a key
// pressed many times a frame or during a change does what one press does.
// Nothing here runs, and nothing is traced, until a key other than back is
// pressed or the switch is on.
#include <algorithm>

#include "platform/display.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace yt {

namespace {
// Takes presses now, and is not on its way somewhere already.
bool takesPresses(const SceneObject& o) {
    bool takes = false;
    for (const Ref<Component>& c : o.components()) {
        if (!c->enabled()) continue;
        if (c->onItsWay()) return false;
        takes |= c->takesPresses();
    }
    return takes;
}
}  // namespace

bool Engine::focusBox(Vec2& min, Vec2& max) const {
    SceneObject* o = focus_.get();
    if (!o || !o->activeInHierarchy()) return false;
    if (o->isUI()) {
        Vec2 mn, mx;
        o->canvasBox(mn, mx);
        min = canvasToScreen(mn);
        max = canvasToScreen(mx);
    } else {
        Ref<BoxTrigger> t = o->trigger();
        if (!t) return false;
        Vec2 mn, mx;
        t->box(mn, mx);
        min = worldToScreen({mn.x, mn.y, 0});
        max = worldToScreen({mx.x, mx.y, 0});
    }
    if (min.x > max.x) std::swap(min.x, max.x);
    if (min.y > max.y) std::swap(min.y, max.y);
    return true;
}

std::vector<ObjectRef> Engine::focusable() const {
    std::vector<std::pair<uint64_t, ObjectRef>> things;
    std::vector<ObjectRef> buttons, lastButtons;
    auto onScreen = [&](Vec2 p) {
        return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(screenW_) && p.y <= static_cast<float>(screenH_);
    };
    forEachObject(
        [&](SceneObject& o) {
            if (!o.activeInHierarchy()) return;
            if (o.isUI()) {
                Ref<Button> b = o.button();
                if (!b || !b->enabled() || !b->highlighted || !b->reachable()) return;
                Vec2 mn, mx;
                o.canvasBox(mn, mx);
                if (!(mx.x > mn.x && mx.y > mn.y)) return;  // scaled to nothing
                Vec2 c = canvasToScreen({(mn.x + mx.x) / 2, (mn.y + mx.y) / 2});
                // Where a finger on its middle lands: not on it, it is covered.
                if (onScreen(c) && pickUI(c) == o.ref()) (b->highlightLast ? lastButtons : buttons).push_back(o.ref());
                return;
            }
            Ref<BoxTrigger> t = o.trigger();
            if (!t || !t->enabled() || !takesPresses(o)) return;
            Vec2 mn, mx;
            t->box(mn, mx);
            Vec2 c = worldToScreen({(mn.x + mx.x) / 2, (mn.y + mx.y) / 2, 0});
            if (onScreen(c) && !pickUI(c).isSet()) things.push_back({t->readyOrder, o.ref()});
        },
        false);
    std::stable_sort(things.begin(), things.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<ObjectRef> out;
    for (auto& t : things) out.push_back(t.second);
    out.insert(out.end(), buttons.begin(), buttons.end());
    out.insert(out.end(), lastButtons.begin(), lastButtons.end());
    return out;
}

// A thing a choice sent gliding to the hand: the next choice waits for it to
// arrive, or it would be taken from its way (as a finger takes it again).
bool Engine::somethingOnItsWay() const {
    bool any = false;
    forEachObject(
        [&](SceneObject& o) {
            for (const Ref<Component>& c : o.components()) any |= c->enabled() && c->onItsWay();
        },
        false);
    return any;
}

ObjectRef Engine::readyThing() const {
    ObjectRef best;
    uint64_t newest = 0;
    forEachObject(
        [&](SceneObject& o) {
            if (o.isUI()) return;
            Ref<BoxTrigger> t = o.trigger();
            if (t && t->enabled() && t->readyOrder > newest && takesPresses(o)) {
                best = o.ref();
                newest = t->readyOrder;
            }
        },
        false);
    return best;
}

void Engine::moveFocus(ObjectRef to, const char* action) {
    focus_ = to;
    focusMovedAt_ = now_;
    if (SceneObject* o = to.get()) {
        Trace::Fields f;
        f["action"] = action;
        f["object"] = o->path();
        traceEvent("focus", f);
    }
}

// What may be pressed now; the ring follows a new ready thing, or leaves
// what can no longer be pressed for the first stop.
void Engine::followFocus() {
    std::vector<ObjectRef> now = focusable();
    if (now != focusList_) {
        bool newFirst = !now.empty() && (focusList_.empty() || now.front() != focusList_.front());
        bool still = std::find(now.begin(), now.end(), focus_) != now.end();
        if (newFirst || !still) moveFocus(now.empty() ? ObjectRef{} : now.front(), "follow");
    }
    focusList_ = std::move(now);
    if (!focus_.isSet() && !focusList_.empty() && settings_.get(setting::switchScan) > 0)
        moveFocus(focusList_.front(), "follow");
}

// At the end of a frame, after everything that switches things off: the ring
// is drawn only on what may still be pressed.
void Engine::endFocusFrame() {
    if (focusOn_ || settings_.get(setting::switchScan) > 0) followFocus();
}

void Engine::runFocus(const std::vector<Key>& keys, bool tapped) {
    double scan = settings_.get(setting::switchScan);
    bool first = !focusOn_ && scan <= 0;  // the first key shows the ring on the ready thing
    if (first && keys.empty()) return;
    focusOn_ = true;
    if (first) {
        focus_ = {};
        focusList_ = focusable();
    } else {
        followFocus();
    }
    const std::vector<ObjectRef> now = focusList_;
    bool press = !keys.empty() || tapped;
    bool busy = !pendingScene_.empty() || input_.held_ || input_.byKey_ || (press && somethingOnItsWay());
    if (press && !busy && !now.empty()) {
        bool next = scan <= 0 && keys.front() == Key::Tab && !tapped;
        if (!focus_.isSet()) moveFocus(now.front(), "move");
        else if (next) {
            auto at = std::find(now.begin(), now.end(), focus_);
            moveFocus(at == now.end() || at + 1 == now.end() ? now.front() : *(at + 1), "move");
        }
        if (!next) chooseFocused();
        return;
    }
    if (scan > 0 && focus_.isSet() && !busy && now_ - focusMovedAt_ >= secondsToTicks(scan)) {
        auto at = std::find(now.begin(), now.end(), focus_);
        moveFocus(at == now.end() || at + 1 == now.end() ? now.front() : *(at + 1), "scan");
    }
}

void Engine::chooseFocused() {
    SceneObject* o = focus_.get();
    if (!o) return;
    Vec2 mn, mx;
    if (!focusBox(mn, mx)) return;
    Trace::Fields f;
    f["action"] = "choose";
    f["object"] = o->path();
    traceEvent("focus", f);
    Vec2 at{(mn.x + mx.x) / 2, (mn.y + mx.y) / 2};
    input_.position_ = at;
    input_.held_ = input_.pressed_ = input_.byKey_ = true;
    keyRelease_ = true;
    if (o->isUI()) press(at);
    else pressWorld(focus_);
    focusMovedAt_ = now_;  // the scan waits a whole step after a choice
}

}  // namespace yt
