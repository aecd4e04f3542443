#include "services/hand.h"

#include <algorithm>
#include <cmath>

#include "platform/display.h"
#include "platform/engine.h"

namespace yt {

void Hand::onStart() {
    instance = this;
    if (self()->childCount() == 0) {
        Engine::current()->contentError(self()->path() + " has no child to use as the hand's picture");
        return;
    }
    hand = self()->child(0);
    hand->setActive(false);
}

void Hand::trace(const char* action) {
    Engine* e = Engine::current();
    if (!e) return;
    Vec3 p = self()->position();
    Trace::Fields f;
    f["action"] = action;
    f["x"] = p.x;
    f["y"] = p.y;
    e->traceEvent("hand", f);
}

// A detached hand is the stand-in a missing Instance hands out; the engine has
// reported the missing reference already.
void Hand::ShowHand() {
    if (!attached() || !hand) return;  // without a picture: said once at start-up
    endHint();
    hand->setActive(true);
    trace("show");
}

void Hand::HideHand() {
    if (!attached() || !hand) return;
    endHint();
    hand->setActive(false);
    trace("hide");
}

void Hand::Reposition(Vec3 pos) {
    if (!attached()) return;
    endHint();
    self()->setPosition(pos);
    trace("reposition");
}

void Hand::handPos() {
    if (!attached()) return;
    if (!markerSource) {
        Engine::current()->contentError("handPos: no level has told the hand where its marker is");
        return;
    }
    ObjectRef marker = markerSource();
    if (!marker) {
        marker.reportMissing();  // names the scene file and field that left it empty, where one did
        return;
    }
    Reposition(marker->position());
}

// ---- help when idle ---------------------------------------------------------

namespace {
// Where a thing is in the world: a UI control through the screen.
Vec3 worldOf(const SceneObject& o) {
    Engine& e = *Engine::current();
    Vec3 p = o.position();
    if (!o.isUI()) return p;
    Vec2 screen = e.canvasToScreen({p.x, p.y});
    return e.screenToWorld({screen.x, screen.y, 0});
}
bool pressable(const SceneObject& o) {
    for (const Ref<Component>& c : o.components())
        if (c->enabled() && c->takesPresses()) return true;
    return false;
}
float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
}  // namespace

// A target made ready (a bowl coming in) is nothing to touch: the thing
// offered before it stays the one shown.
void Hand::offer(ObjectRef thing, bool drag) {
    if (!attached()) return;
    if (SceneObject* o = thing.get(); o && !o->isUI() && !pressable(*o)) return;
    endHint();
    offered_ = thing;
    dragOffered_ = drag;
    idle_ = 0;
}

bool Hand::offerStands() const {
    SceneObject* o = offered_.get();
    if (!o || !o->activeInHierarchy()) return false;
    if (o->isUI()) return true;
    Ref<BoxTrigger> box = o->trigger();
    return box && box->enabled() && pressable(*o);
}

void Hand::traceHint(const char* action) {
    Trace::Fields f;
    f["action"] = action;
    f["object"] = offered_ ? offered_->path() : std::string();
    Vec3 p = self()->position();
    f["x"] = p.x;
    f["y"] = p.y;
    Engine::current()->traceEvent("hint", f);
}

void Hand::endHint() {
    if (!hinting_) return;
    hinting_ = false;
    self()->setPosition(target_);
    if (hand) hand->setActive(false);
    traceHint("end");
}

// One showing: in at the thing (0.3 s), along its way to the target (1.3 s),
// a rest there (0.6 s); a button is tapped twice where it is instead.
void Hand::onFrame(float dt) {
    Engine& e = *Engine::current();
    float wait = static_cast<float>(e.settings().get(setting::idleHint));
    bool touched = e.input().pointerHeld() || e.input().pressedThisFrame();
    if (touched || wait <= 0 || !hand || !offerStands() || (!hinting_ && hand->activeSelf())) {
        endHint();
        idle_ = 0;
        return;
    }
    if (!hinting_) {
        idle_ += dt;
        if (idle_ < wait) return;
        idle_ = 0;
        hinting_ = true;
        hintTime_ = 0;
        target_ = self()->position();
        Vec3 at = worldOf(*offered_);
        self()->setPosition({at.x, at.y, target_.z});
        hand->setActive(true);
        traceHint("idle");
        return;
    }
    hintTime_ += dt;
    if (hintTime_ >= kHintSeconds) {
        endHint();
        return;
    }
    Vec3 from = worldOf(*offered_);
    from.z = target_.z;
    if (dragOffered_) {
        float k = smooth((hintTime_ - 0.3f) / 1.3f);
        self()->setPosition(from + (target_ - from) * k);
    } else {
        float bob = 0.25f * std::abs(std::sin(hintTime_ / kHintSeconds * 2 * 3.14159265f));
        self()->setPosition(from + Vec3{0, -bob, 0});
    }
}

YT_COMPONENT(Hand);

}  // namespace yt
