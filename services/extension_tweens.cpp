// The tween helpers of ExtensionMethods: each puts the object into its
// starting state, then hands a tween to the tween library (platform/tween.h).
// A position or rotation read from another object is read once, here.
#include "platform/tween.h"
#include "platform/ui.h"
#include "services/extension_methods.h"
#include "services/extension_methods_internal.h"

namespace yt::ExtensionMethods {

using detail::need;
using detail::object;

namespace {
// Common exit of the helpers that use the tween system; FadeTo is the one that goes elsewhere.
// With no current engine the definition is dropped without a message, while whatever starting
// state the caller has already set on the object stays.
void run(ObjectRef obj, TweenDef def) {
    if (Engine* e = Engine::current()) e->system<TweenSystem>().start(obj, std::move(def));
}

// Bundles the script object, the method name and an optional argument for a tween to call. The
// overloads without paramInt leave param as an empty Arg, and those with it hand the integer over
// here. Helpers given no script pass {} instead of calling this.
TweenCall callOn(ObjectRef ScriptRef, const std::string& method, Arg param = {}) {
    return {ScriptRef, method, std::move(param)};
}

// Shows obj when asked, puts it at startPosObj's place and moves it to `to`.
void moveFromStart(const char* helper, ObjectRef obj, ObjectRef startPosObj, bool show, Vec3 to, float time,
                   const std::string& easing = "linear", LoopType loop = LoopType::None, TweenCall done = {}) {
    // Both references are looked up before either is tested, so a call with two missing objects
    // logs two errors, and nothing has been moved or shown by then.
    SceneObject* o = object(obj, helper);
    SceneObject* s = object(startPosObj, helper);
    if (!o || !s) return;
    if (show) o->show();
    // The definition below holds a target but no start, so the object has to stand at its starting
    // place before the tween is handed over.
    o->setPosition(s->position());
    run(obj, {.kind = TweenKind::MoveTo,
              .target = to,
              .easing = easing,
              .duration = time,
              .loop = loop,
              .onComplete = std::move(done)});
}

// Move towards another object's place, always showing obj. The end object is resolved first; when
// it is missing, that is the one error logged and obj is left as it was.
void moveBetween(const char* helper, ObjectRef obj, ObjectRef startPosObj, ObjectRef endPosObj, float time,
                 const std::string& easing, LoopType loop, TweenCall done) {
    SceneObject* end = object(endPosObj, helper);
    if (!end) return;
    // The end position is read as an argument, before moveFromStart moves obj. So if endPosObj is
    // obj itself, standing at x 5, and the start is at x 1, obj jumps to 1 and travels back to 5.
    moveFromStart(helper, obj, startPosObj, true, end->position(), time, easing, loop, std::move(done));
}

// Shows obj; it jumps to `from`'s place and travels back to where it is.
void moveBack(const char* helper, ObjectRef obj, ObjectRef from, const std::string& easing, float time,
              TweenCall done) {
    // The end of the journey is wherever obj stands at this moment, so a caller must have obj in
    // its home place before calling.
    SceneObject* o = object(obj, helper);
    SceneObject* f = object(from, helper);
    if (!o || !f) return;
    o->show();
    // For MoveFrom the target is the place to come from, the reverse of MoveTo. That is why obj is
    // not repositioned by hand here as it is in moveFromStart.
    run(obj, {.kind = TweenKind::MoveFrom,
              .target = f->position(),
              .easing = easing,
              .duration = time,
              .onComplete = std::move(done)});
}

// Turns obj from one object's rotation to another's. All three objects must exist or nothing is
// turned. Unlike the moves between two objects it does not show obj, so a hidden one stays hidden.
void rotateBetween(const char* helper, ObjectRef obj, ObjectRef startRotation, ObjectRef endRotation, float time,
                   TweenCall done) {
    SceneObject* o = object(obj, helper);
    SceneObject* s = object(startRotation, helper);
    SceneObject* e = object(endRotation, helper);
    if (!o || !s || !e) return;
    // Sets the starting rotation, since the definition carries just the target. The end rotation
    // is read after this, so endRotation needs to be an object that does not turn along with obj.
    o->setRotation(s->rotation());
    run(obj, {.kind = TweenKind::RotateTo,
              .target = e->rotation().eulerAngles(),
              .duration = time,
              .onComplete = std::move(done)});
}

// Shared by the scale helpers. It sets no starting scale and leaves the active flag alone: the
// tween begins from the scale obj has now, so popFrom and DreamShow set theirs before calling.
void scaleWith(const char* helper, ObjectRef obj, Vec3 to, float time, const std::string& easing, LoopType loop,
               TweenCall done) {
    // The object itself is not needed here; the lookup is for the content error and to avoid
    // starting a tween on nothing.
    if (!object(obj, helper)) return;
    run(obj, {.kind = TweenKind::ScaleTo,
              .target = to,
              .easing = easing,
              .duration = time,
              .loop = loop,
              .onComplete = std::move(done)});
}

void popFrom(ObjectRef obj, float StartScale, float endScale, float time, TweenCall done) {
    SceneObject* o = object(obj, "popUp");
    if (!o) return;
    o->show();
    // The starting scale must be in place before scaleWith, which begins from the current one.
    // Both ends are uniform, so different x, y and z scales on obj are overwritten.
    o->setLocalScale({StartScale, StartScale, StartScale});
    scaleWith("popUp", obj, {endScale, endScale, endScale}, time, "spring", LoopType::None, std::move(done));
}
}  // namespace

// ---- moves --------------------------------------------------------------------------------

void moveTo(ObjectRef obj, ObjectRef startPosObj, ObjectRef endPosObj, float time) {
    moveBetween("moveTo", obj, startPosObj, endPosObj, time, "linear", LoopType::None, {});
}

void moveTo(ObjectRef obj, ObjectRef startPosObj, ObjectRef endPosObj, float time, ObjectRef ScriptRef,
            const std::string& onComplete) {
    moveBetween("moveTo", obj, startPosObj, endPosObj, time, "linear", LoopType::None, callOn(ScriptRef, onComplete));
}

void moveTo(ObjectRef obj, ObjectRef startPosObj, ObjectRef endPosObj, float time, ObjectRef ScriptRef,
            const std::string& onComplete, int paramInt) {
    moveBetween("moveTo", obj, startPosObj, endPosObj, time, "linear", LoopType::None,
                callOn(ScriptRef, onComplete, paramInt));
}

// Unlike the overloads that end at an object, the ones taking a position pass false for show, so a
// hidden obj is moved but stays hidden.
void moveTo(ObjectRef obj, ObjectRef startPosObj, Vec3 Position, float time) {
    moveFromStart("moveTo", obj, startPosObj, false, Position, time);
}

// The offset is added to the start object's place, not to obj's own. With the start at (2, 3, 5)
// and an offset of (1, -1), obj begins at (2, 3, 5) and ends at (3, 2, 0), so its z changes along
// the way too.
void moveTo(ObjectRef obj, ObjectRef startPosObj, float addX, float addY, float time) {
    SceneObject* s = object(startPosObj, "moveTo");
    if (!s) return;
    Vec3 p = s->position();
    moveFromStart("moveTo", obj, startPosObj, false, {p.x + addX, p.y + addY, 0}, time);
}

void moveTo(ObjectRef obj, ObjectRef startPosObj, Vec3 Position, float time, ObjectRef ScriptRef,
            const std::string& onComplete) {
    moveFromStart("moveTo", obj, startPosObj, false, Position, time, "linear", LoopType::None,
                  callOn(ScriptRef, onComplete));
}

// PingPong travels back along the path, while Restart in arrowhandAnim begins again from the start
// each time. Neither has a completion call.
void moveToLoop(ObjectRef obj, ObjectRef startPosObj, ObjectRef endPosObj, float time) {
    moveBetween("moveToLoop", obj, startPosObj, endPosObj, time, "linear", LoopType::PingPong, {});
}

void arrowhandAnim(ObjectRef obj, ObjectRef startPosObj, ObjectRef endPosObj, float time) {
    moveBetween("arrowhandAnim", obj, startPosObj, endPosObj, time, "linear", LoopType::Restart, {});
}

void moveToEffect(ObjectRef obj, ObjectRef startPosObj, ObjectRef endPosObj, const std::string& easeType, float time) {
    moveBetween("moveToEffect", obj, startPosObj, endPosObj, time, easeType, LoopType::None, {});
}

void moveToEffect(ObjectRef obj, ObjectRef startPosObj, ObjectRef endPosObj, const std::string& easeType, float time,
                  ObjectRef ScriptRef, const std::string& onComplete) {
    moveBetween("moveToEffect", obj, startPosObj, endPosObj, time, easeType, LoopType::None,
                callOn(ScriptRef, onComplete));
}

void moveToEffect(ObjectRef obj, ObjectRef startPosObj, ObjectRef endPosObj, const std::string& easeType, float time,
                  ObjectRef ScriptRef, const std::string& onComplete, int paramInt) {
    moveBetween("moveToEffect", obj, startPosObj, endPosObj, time, easeType, LoopType::None,
                callOn(ScriptRef, onComplete, paramInt));
}

// The start reference is unnamed and never looked up, so an empty one logs nothing. endPosObj is
// where obj jumps to first, and its present place is where it ends.
void moveToEffectHome(ObjectRef obj, ObjectRef, ObjectRef endPosObj, const std::string& easeType, float time,
                      ObjectRef ScriptRef, const std::string& onComplete, int paramInt) {
    moveBack("moveToEffectHome", obj, endPosObj, easeType, time, callOn(ScriptRef, onComplete, paramInt));
}

void moveFromEffect(ObjectRef obj, ObjectRef startPosObj, const std::string& easeType, float time) {
    moveBack("moveFromEffect", obj, startPosObj, easeType, time, {});
}

void moveFromEffect(ObjectRef obj, ObjectRef startPosObj, const std::string& easeType, float time, ObjectRef ScriptRef,
                    const std::string& onComplete) {
    moveBack("moveFromEffect", obj, startPosObj, easeType, time, callOn(ScriptRef, onComplete));
}

void moveFromEffect(ObjectRef obj, ObjectRef startPosObj, const std::string& easeType, float time, ObjectRef ScriptRef,
                    const std::string& onComplete, int paramInt) {
    moveBack("moveFromEffect", obj, startPosObj, easeType, time, callOn(ScriptRef, onComplete, paramInt));
}

// Passing obj as its own start makes the initial placement change nothing, so it glides from where
// it is. This picks the overload that does not show obj, and errors are logged under moveTo.
void resetObjPos(ObjectRef obj, Vec3 Position, bool) { moveTo(obj, obj, Position, 0.3f); }

// ---- rotations ------------------------------------------------------------------------------

void RotateTo(ObjectRef obj, ObjectRef startRotation, ObjectRef endRotation, float time) {
    rotateBetween("RotateTo", obj, startRotation, endRotation, time, {});
}

void RotateTo(ObjectRef obj, ObjectRef startRotation, ObjectRef endRotation, float time, ObjectRef ScriptRef,
              const std::string& onComplete) {
    rotateBetween("RotateTo", obj, startRotation, endRotation, time, callOn(ScriptRef, onComplete));
}

void RotateTo(ObjectRef obj, ObjectRef startRotation, ObjectRef endRotation, float time, ObjectRef ScriptRef,
              const std::string& onComplete, int paramInt) {
    rotateBetween("RotateTo", obj, startRotation, endRotation, time, callOn(ScriptRef, onComplete, paramInt));
}

// Resolves its objects itself instead of using rotateBetween, because the end is an angle and not
// a third object.
void RotateToZ(ObjectRef obj, ObjectRef startRotation, float endRotation, float time) {
    SceneObject* o = object(obj, "RotateToZ");
    SceneObject* s = object(startRotation, "RotateToZ");
    if (!o || !s) return;
    o->setRotation(s->rotation());
    Vec3 a = s->rotation().eulerAngles();
    // The given angle replaces z and is not added to it: a start of (10, 20, 30) with endRotation
    // 90 gives a target of (10, 20, 90).
    run(obj, {.kind = TweenKind::RotateTo, .target = {a.x, a.y, endRotation}, .duration = time});
}

// ---- scales ----------------------------------------------------------------------------------

void scaleTo(ObjectRef obj, float x, float y, float z, float time) {
    scaleWith("scaleTo", obj, {x, y, z}, time, "linear", LoopType::None, {});
}

// Swings between the scale obj has at the call and the given one, so the current scale is one end
// of the loop.
void scaleToLoop(ObjectRef obj, float x, float y, float z, float time) {
    scaleWith("scaleToLoop", obj, {x, y, z}, time, "linear", LoopType::PingPong, {});
}

void scaleTo(ObjectRef obj, float x, float y, float z, float time, ObjectRef ScriptRef, const std::string& onComplete) {
    scaleWith("scaleTo", obj, {x, y, z}, time, "linear", LoopType::None, callOn(ScriptRef, onComplete));
}

void scaleTo(ObjectRef obj, float x, float y, float z, float time, ObjectRef ScriptRef, const std::string& onComplete,
             int paramInt) {
    scaleWith("scaleTo", obj, {x, y, z}, time, "linear", LoopType::None, callOn(ScriptRef, onComplete, paramInt));
}

void popUp(ObjectRef obj, float StartScale, float endScale, float time) {
    popFrom(obj, StartScale, endScale, time, {});
}

void popUp(ObjectRef obj, float StartScale, float endScale, float time, ObjectRef ScriptRef,
           const std::string& onComplete) {
    popFrom(obj, StartScale, endScale, time, callOn(ScriptRef, onComplete));
}

void popUp(ObjectRef obj, float StartScale, float endScale, float time, ObjectRef ScriptRef,
           const std::string& onComplete, int paramInt) {
    popFrom(obj, StartScale, endScale, time, callOn(ScriptRef, onComplete, paramInt));
}

void DreamShow(ObjectRef obj) {
    SceneObject* o = object(obj, "DreamShow");
    if (!o) return;
    o->show();
    // Read before the scale is zeroed below, or the target would be zero as well. Obj must
    // therefore have its full size on entry. The x value serves for all three axes: a scale of (2,
    // 3, 1) ends as (2, 2, 2).
    float s = o->localScale().x;
    o->setLocalScale({0, 0, 0});
    scaleWith("DreamShow", obj, {s, s, s}, 1, "ease-out-back", LoopType::None, {});
}

void DreamHide(ObjectRef obj) {
    SceneObject* o = object(obj, "DreamHide");
    if (!o) return;
    // Shown first so that the shrinking can be seen. Nothing hides obj or restores its scale
    // afterwards, so a caller who needs the old size must keep it.
    o->show();
    scaleWith("DreamHide", obj, {0, 0, 0}, 1, "ease-in-back", LoopType::None, {});
}

// ---- values, fades, stop ------------------------------------------------------------------------

void ValueUpdate(ObjectRef obj, float fromValue, float toValue, float time, ObjectRef ScriptRef,
                 const std::string& onUpdate, const std::string& onComplete) {
    // Obj is what the tween is started on; none of its properties are set here. The changing
    // number goes to the onUpdate method on ScriptRef.
    if (!object(obj, "ValueUpdate")) return;
    run(obj, {.kind = TweenKind::Value,
              .from = fromValue,
              .to = toValue,
              .duration = time,
              .onUpdate = callOn(ScriptRef, onUpdate),
              .onComplete = callOn(ScriptRef, onComplete)});
}

void ValueUpdate(ObjectRef obj, float fromValue, float toValue, float time, ObjectRef ScriptRef,
                 const std::string& onUpdate) {
    ValueUpdate(obj, fromValue, toValue, time, ScriptRef, onUpdate, "");
}

void FadeTo(ObjectRef obj, float startVal, float endVal, float time) {
    // A missing object or image is reported here and ends the call before obj is shown.
    Image* im = need<Image>(obj, "FadeTo", "image");
    if (!im) return;
    obj->show();
    // The starting alpha has to be set first, since the cross-fade is given just the end value and
    // the time. The image runs this fade itself, not the tween system.
    im->setDrawAlpha(startVal);
    im->crossFadeAlpha(endVal, time);
}

void FadeTo(const Objects& obj, float startVal, float endVal, float time) {
    // Entries are handled one by one, so one that is missing or has no image logs its own error
    // and the others still fade.
    for (ObjectRef o : obj) FadeTo(o, startVal, endVal, time);
}

void HideHand(ObjectRef obj) {
    SceneObject* o = object(obj, "HideHand");
    if (!o) return;
    // Tweens are stopped before hiding, so none started on obj keeps running while it is hidden.
    // Without a current engine this step is skipped and obj is still hidden.
    if (Engine* e = Engine::current()) e->system<TweenSystem>().stop(obj);
    o->hide();
}

}  // namespace yt::ExtensionMethods
