// Tweens: animated changes of an object's world position, local scale or
// world rotation, or of a plain value, over a duration along an easing curve
// (easing.h). A tween is described by named arguments, a TweenDef:
//
//     engine.system<TweenSystem>().start(star, {.kind = TweenKind::ScaleTo,
//                                               .target = {2, 2, 2},
//                                               .easing = "ease-out-back",
//                                               .duration = 1});
//
// The engine steps tweens once a frame with game time (the time scale applies).
// A tween started during a frame begins to move on the next frame and lands
// exactly on its target. It ends when it has run its course, when it is
// stopped, when its object is destroyed, or when its scene ends (tweens on
// objects kept across scenes go on). While its object is hidden a tween holds
// still, as the object's components do.
//
// Rules of our own:
//  - A new move, scale or rotate tween on an object replaces the one of that
//    kind already running there (move to and move from are one kind), without
//    its completion call; value tweens run side by side.
//  - Rotations turn each angle the short way round; half a turn goes the way
//    the numbers run (from 180 to 0 down, from 0 to 180 up).
//  - Loops (restart, ping-pong) never complete; only stop() ends them.
//  - With less motion (Engine::lessMotion) looping move, scale and rotate
//    tweens do not run, moves take half their time, and curves that
//    overshoot (spring, back, elastic, bounce) ease out instead.
//  - Calls by method name go to the first component of their target object
//    that has the method; a missing target or method is a content error.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/component.h"
#include "platform/easing.h"
#include "platform/engine.h"

namespace yt {

enum class TweenKind {
    MoveTo,    // world position to `target`
    MoveFrom,  // jumps to `target` at once, travels back to where it was
    ScaleTo,   // local scale to `target`
    RotateTo,  // world rotation to the angles `target`, degrees about x, y, z
    Value,     // a number from `from` to `to`, handed to `onUpdate`
};

enum class LoopType { None, Restart, PingPong };

// A method called by name on a component of `target`; no call while `method` is empty.
struct TweenCall {
    ObjectRef target = {};
    std::string method = {};
    Arg param = {};  // passed to start and completion calls; update calls get the value
};

struct TweenDef {
    TweenKind kind = TweenKind::MoveTo;
    Vec3 target{};
    float from = 0, to = 1;  // value tweens
    std::string easing = "linear";
    float duration = 1;  // seconds of game time
    LoopType loop = LoopType::None;
    TweenCall onStart = {};     // on the first frame it moves
    TweenCall onUpdate = {};    // every frame it moves
    TweenCall onComplete = {};  // once, at its end (never for loops)
};

class TweenSystem : public System {
public:
    explicit TweenSystem(Engine& e) : engine_(e) {}

    void start(ObjectRef obj, TweenDef def);
    int count(ObjectRef obj) const;  // tweens running on obj
    int looping() const;             // looping tweens running anywhere
    void stop(ObjectRef obj);        // ends them all, without completion calls

    void step(float dt, float unscaledDt) override;
    void objectDestroyed(ObjectRef obj) override;
    void sceneEnding() override;

private:
    struct Tween {
        ObjectRef obj;
        TweenDef def;
        easing::Curve curve = easing::linear;
        Vec3 from{}, to{};  // values: x only
        Ticks elapsed = 0, length = 1;
        int64_t startFrame = 0;
        bool begun = false, ended = false;
    };
    void apply(Tween& t, float eased, bool exactEnd);
    void call(const TweenCall& c, const Arg& arg, const char* what);

    Engine& engine_;
    std::vector<std::unique_ptr<Tween>> tweens_;
};

}  // namespace yt
