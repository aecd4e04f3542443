/*
 * Runs tweens from their start to their last frame. start fixes the end points and adds a Tween;
 * step advances its elapsed ticks, turns them into a fraction u, bends that with the curve and
 * lets apply set the object and make the update call. Calls by name may re-enter start or stop in
 * the middle of a step, so a tween is not erased where it ends: its ended flag is set, and step
 * sweeps the list once its loop is over.
 */
#include "platform/tween.h"

#include <algorithm>
#include <cmath>

namespace yt {

namespace {
// The target angle as seen from `from`, the short way round. Half a turn has
// no short way: it goes the way the numbers run (180 to 0 down, 0 to 180 up),
// also when reading the angle back has left it a hair off 180.
float nearAngle(float from, float to) {
    // fmod keeps the sign and leaves d between -360 and 360, so one correction is enough. From 350
    // to 10, d is -340, becomes 20, and the result is 370: it may lie outside 0 to 360, which
    // keeps the lerp on the short way.
    float d = std::fmod(to - from, 360.0f);
    // Without the tolerance, going from 180.0002 to 0 would give a d just below -180 and be turned
    // round to go up.
    if (std::fabs(std::fabs(d) - 180) < 1e-3f) return from + d;
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return from + d;
}

bool sameChannel(TweenKind a, TweenKind b) {
    auto channel = [](TweenKind k) { return k == TweenKind::MoveFrom ? TweenKind::MoveTo : k; };
    return a != TweenKind::Value && channel(a) == channel(b);
}
}  // namespace

void TweenSystem::start(ObjectRef obj, TweenDef def) {
    SceneObject* o = obj.get();
    if (!o) {
        engine_.contentError("a tween was started on a missing object; not run");
        return;
    }
    // These changes must come before the curve lookup and the length below, which read def. The
    // return for loops comes before a MoveFrom jumps or a running tween is replaced.
    if (engine_.lessMotion() && def.kind != TweenKind::Value) {
        if (def.loop != LoopType::None) return;  // a sway or a wiggle: it keeps still
        if (def.kind == TweenKind::MoveTo || def.kind == TweenKind::MoveFrom) def.duration *= 0.5f;  // shorter moves
        // Curves that overshoot and come back are a wobble: straight in instead.
        for (const char* wobbly : {"spring", "back", "elastic", "bounce"})
            if (def.easing.find(wobbly) != std::string::npos) def.easing = "ease-out-quad";
    }
    auto t = std::make_unique<Tween>();
    t->obj = obj;
    t->curve = easing::byName(def.easing);
    if (!t->curve) {
        engine_.contentError("no easing curve named \"" + def.easing + "\" (tween on " + o->path() + "); linear used");
        t->curve = easing::linear;
    }
    // At least one tick, since step divides and takes remainders by length; a duration of 0 ends
    // on the first step that advances it.
    t->length = std::max<Ticks>(1, secondsToTicks(def.duration));
    t->startFrame = engine_.frameCount();
    switch (def.kind) {
    case TweenKind::MoveTo:
        t->from = o->position();
        t->to = def.target;
        break;
    case TweenKind::MoveFrom:
        t->from = def.target;
        t->to = o->position();
        o->setPosition(def.target);
        break;
    case TweenKind::ScaleTo:
        t->from = o->localScale();
        t->to = def.target;
        break;
    case TweenKind::RotateTo: {
        Vec3 a = o->rotation().eulerAngles();
        t->from = a;
        t->to = {nearAngle(a.x, def.target.x), nearAngle(a.y, def.target.y), nearAngle(a.z, def.target.z)};
        break;
    }
    case TweenKind::Value:
        t->from = {def.from, 0, 0};
        t->to = {def.to, 0, 0};
        break;
    }
    // Runs before the push, so the new tween cannot end itself, and before def is moved from,
    // since it reads def.kind.
    for (auto& other : tweens_)
        if (!other->ended && other->obj == obj && sameChannel(other->def.kind, def.kind)) other->ended = true;
    t->def = std::move(def);
    tweens_.push_back(std::move(t));
}

int TweenSystem::count(ObjectRef obj) const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [&](const auto& t) { return !t->ended && t->obj == obj; }));
}

int TweenSystem::looping() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](const auto& t) { return !t->ended && t->def.loop != LoopType::None; }));
}

void TweenSystem::stop(ObjectRef obj) {
    for (auto& t : tweens_)
        if (t->obj == obj) t->ended = true;
}

void TweenSystem::objectDestroyed(ObjectRef obj) { stop(obj); }

void TweenSystem::sceneEnding() {
    for (auto& t : tweens_) {
        SceneObject* o = t->obj.get();
        if (!o || !o->kept()) t->ended = true;
    }
}

void TweenSystem::apply(Tween& t, float eased, bool exactEnd) {
    SceneObject* o = t.obj.get();
    if (!o) return;
    Vec3 v = exactEnd ? t.to : lerp(t.from, t.to, eased);
    switch (t.def.kind) {
    case TweenKind::MoveTo:
    case TweenKind::MoveFrom: o->setPosition(v); break;
    case TweenKind::ScaleTo: o->setLocalScale(v); break;
    // A turn from 350 to 10 runs towards 370 in t.to; the last frame sets the 10 that was asked
    // for.
    case TweenKind::RotateTo: o->setRotation(Quat::euler(exactEnd ? t.def.target : v)); break;
    case TweenKind::Value: break;
    }
    if (t.def.kind == TweenKind::Value) call(t.def.onUpdate, v.x, "update");
    else call(t.def.onUpdate, t.def.onUpdate.param, "update");
}

void TweenSystem::call(const TweenCall& c, const Arg& arg, const char* what) {
    if (c.method.empty()) return;
    const TweenCall callNow = c;  // the tween may be replaced while its call runs
    SceneObject* target = callNow.target.get();
    if (!target) {
        engine_.contentError(std::string("the target object of a tween's ") + what + " call \"" + callNow.method +
                             "\" is missing; not called");
        return;
    }
    for (const Ref<Component>& r : std::vector<Ref<Component>>(target->components())) {
        Component* comp = r.get();
        if (!comp || !comp->hasMethod(callNow.method)) continue;
        engine_.dispatch(*comp, "tween call", [&] { comp->call(callNow.method, arg); });
        return;
    }
    engine_.contentError(target->path() + " has no component with a method \"" + callNow.method + "\" for a tween's " +
                         what + " call");
}

void TweenSystem::step(float, float unscaledDt) {
    // Whole frames of real time are exact in ticks; scaled from there, so that
    // a scaled float time does not lose a tick a frame to rounding.
    const Ticks ticks = std::llround(static_cast<double>(secondsToTicks(unscaledDt)) * engine_.timeScale());
    const size_t n = tweens_.size();  // tweens started by calls below wait for the next frame
    // Goes by index, because a call may start a tween and make the vector reallocate. The
    // reference t stays good, as each Tween is a heap object of its own and is erased only after
    // the loop.
    for (size_t i = 0; i < n; ++i) {
        Tween& t = *tweens_[i];
        if (t.ended || t.startFrame == engine_.frameCount()) continue;
        SceneObject* o = t.obj.get();
        if (!o) {
            t.ended = true;
            continue;
        }
        if (!o->activeInHierarchy()) continue;
        if (!t.begun) {
            t.begun = true;
            call(t.def.onStart, t.def.onStart.param, "start");
            // The start call may have stopped or replaced this tween, which must then not move the
            // object any more.
            if (t.ended) continue;
        }
        t.elapsed += ticks;
        bool done = false;
        float u = 0;
        switch (t.def.loop) {
        case LoopType::None:
            done = t.elapsed >= t.length;
            u = done ? 1 : static_cast<float>(static_cast<double>(t.elapsed) / t.length);
            break;
        case LoopType::Restart:
            t.elapsed %= t.length;
            u = static_cast<float>(static_cast<double>(t.elapsed) / t.length);
            break;
        case LoopType::PingPong: {
            // One cycle is there and back: with length 10, elapsed 13 is 3 into the way back, so u
            // is 0.3, then 0.7.
            t.elapsed %= 2 * t.length;
            bool back = t.elapsed >= t.length;
            u = static_cast<float>(static_cast<double>(t.elapsed - (back ? t.length : 0)) / t.length);
            if (back) u = 1 - u;  // the way back plays the curve in reverse
            break;
        }
        }
        apply(t, t.curve(u), done);
        // The update call in apply may have ended the tween, which cancels its completion. ended
        // is set before the completion call, so count() no longer includes this tween there.
        if (done && !t.ended) {
            t.ended = true;
            call(t.def.onComplete, t.def.onComplete.param, "completion");
        }
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->ended; }),
                  tweens_.end());
}

}  // namespace yt
