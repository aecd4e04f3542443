/*
 * Keeps a tree of named objects linked by references that are resolved on use; a parent that
 * resolves to null counts as no parent. World position, rotation and scale are not stored: each
 * call recomputes them by climbing the parents, and the world setters convert back into local
 * values. With a UI rectangle, x and y come from the anchors and the anchored position instead of
 * the stored local position. Lookups that fail because of the content are reported to the engine,
 * and an object without an engine skips the report.
 */
#include "platform/scene_object.h"

#include <cmath>

#include "platform/display.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace yt {

std::string SceneObject::path() const {
    std::string p = name_;
    for (SceneObject* o = parent_.get(); o; o = o->parent_.get()) p = o->name_ + "/" + p;
    return p;
}

// One inactive ancestor is enough to make the object inactive. An object whose serial is still 0
// also counts as inactive, whatever its flags say.
bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_.get())
        if (!o->active_) return false;
    return attached();
}

void SceneObject::setActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    // While a scene loads only the flag changes, with no trace and no activation call.
    if (!engine_ || engine_->loading()) return;
    Trace::Fields f;
    f["object"] = path();
    f["value"] = on;
    engine_->traceEvent("active", f);
    // Under an inactive parent the flag is set but the object is not yet active, so the engine is
    // not told.
    if (on && activeInHierarchy()) engine_->objectActivated(*this);
}

ObjectRef SceneObject::child(size_t i) const {
    if (i < children_.size()) return children_[i];
    if (engine_)
        engine_->contentError(path() + " has no child " + std::to_string(i) + " (it has " +
                              std::to_string(children_.size()) + ")");
    return {};
}

// Depth-first with backtracking, because siblings may share a name: for "A/B", a first A without a
// B is passed over and the next A is tried. Returns an empty reference without reporting an error.
ObjectRef SceneObject::findChild(const std::string& pathBelow) const {
    size_t slash = pathBelow.find('/');
    std::string head = pathBelow.substr(0, slash);
    for (ObjectRef c : children_) {
        SceneObject* o = c.get();
        if (!o || o->name_ != head) continue;
        if (slash == std::string::npos) return c;
        ObjectRef r = o->findChild(pathBelow.substr(slash + 1));
        if (r.isSet()) return r;
    }
    return {};
}

void SceneObject::setParent(ObjectRef parent, bool keepWorldPosition) {
    if (!engine_) return;
    // The world pose must be read before the links change, since it is computed through the old
    // parent.
    Vec3 world = position();
    Quat worldRot = rotation();
    if (SceneObject* old = parent_.get()) {
        auto& v = old->children_;
        v.erase(std::remove(v.begin(), v.end(), ref()), v.end());
    } else {
        // An object without a parent is listed in the engine's roots, so it has to leave that list
        // here and join it again below when it gets no new parent.
        auto& roots = const_cast<std::vector<ObjectRef>&>(engine_->roots());
        roots.erase(std::remove(roots.begin(), roots.end(), ref()), roots.end());
    }
    // A reference that resolves to nothing is stored as empty, which keeps the link in step with
    // the list the object joins. It goes to the end of that list.
    parent_ = parent.get() ? parent : ObjectRef{};
    if (SceneObject* p = parent_.get()) p->children_.push_back(ref());
    else const_cast<std::vector<ObjectRef>&>(engine_->roots()).push_back(ref());
    // Position and rotation are restored, but the local scale stays as it is, so the world scale
    // can change with the parent.
    if (keepWorldPosition) {
        setPosition(world);
        setRotation(worldRot);
    }
}

// ---- transform ----------------------------------------------------------------------

Vec3 SceneObject::anchorReference() const {
    // The parent's rectangle, in its local space (its pivot at the origin).
    Vec2 psize{0, 0}, ppivot{0.5f, 0.5f};
    if (SceneObject* p = parent_.get(); p && p->rect_) {
        psize = p->rectSize();
        ppivot = p->rect_->pivot;
    }
    auto along = [&](float anchor, float size, float pivot) { return (anchor - pivot) * size; };
    // Callers check rect_ first. With a parent 200 wide and pivot 0.5, anchors 0 and 1 give -100
    // and 100, and the object's own pivot of 0.5 then picks 0. Without a parent rectangle the size
    // is zero and so is the result.
    float minX = along(rect_->anchorMin.x, psize.x, ppivot.x), maxX = along(rect_->anchorMax.x, psize.x, ppivot.x);
    float minY = along(rect_->anchorMin.y, psize.y, ppivot.y), maxY = along(rect_->anchorMax.y, psize.y, ppivot.y);
    return {minX + (maxX - minX) * rect_->pivot.x, minY + (maxY - minY) * rect_->pivot.y, 0};
}

Vec2 SceneObject::rectSize() const {
    if (!rect_) return {0, 0};
    Vec2 psize{0, 0};
    if (SceneObject* p = parent_.get(); p && p->rect_) psize = p->rectSize();
    // Anchors that coincide leave sizeDelta alone as the size. Stretched from 0 to 1 in a parent
    // 200 wide, a sizeDelta of -20 gives 180.
    return {(rect_->anchorMax.x - rect_->anchorMin.x) * psize.x + rect_->sizeDelta.x,
            (rect_->anchorMax.y - rect_->anchorMin.y) * psize.y + rect_->sizeDelta.y};
}

UIRect& SceneObject::addRect() {
    if (!rect_) {
        rect_ = std::make_unique<UIRect>();
        // The default anchors sit at the parent's centre, so under a parent with a centred pivot
        // the object keeps its place when it gains a rectangle.
        rect_->anchoredPosition = {localPosition_.x, localPosition_.y};
    }
    return *rect_;
}

Vec3 SceneObject::localPosition() const {
    if (!rect_) return localPosition_;
    Vec3 ref = anchorReference();
    return {ref.x + rect_->anchoredPosition.x, ref.y + rect_->anchoredPosition.y, localPosition_.z};
}

void SceneObject::setLocalPosition(Vec3 p) {
    if (rect_) {
        Vec3 ref = anchorReference();
        rect_->anchoredPosition = {p.x - ref.x, p.y - ref.y};
    }
    // Stored for UI objects too, because localPosition() still takes z from here.
    localPosition_ = p;
}

Vec3 SceneObject::position() const {
    Vec3 p = localPosition();
    // Each ancestor scales, then rotates, then moves the point. A child at x = 1 under a parent at
    // 5 with scale 2 and no rotation ends up at 7.
    for (const SceneObject* o = parent_.get(); o; o = o->parent_.get())
        p = o->localPosition() + o->localRotation_.rotate(mul(o->localScale_, p));
    return p;
}

void SceneObject::setPosition(Vec3 world) {
    SceneObject* p = parent_.get();
    if (!p) {
        setLocalPosition(world);
        return;
    }
    // Takes off the parent's translation, then its rotation, then its scale. World x = 7 under a
    // parent at 5 with scale 2 gives 2, then local x = 1.
    Vec3 d = p->rotation().inverse().rotate(world - p->position());
    Vec3 s = p->lossyScale();
    Vec3 old = localPosition();
    // A zero scale on an axis leaves that axis where it was: there is no inverse.
    setLocalPosition({s.x != 0 ? d.x / s.x : old.x, s.y != 0 ? d.y / s.y : old.y, s.z != 0 ? d.z / s.z : old.z});
}

Quat SceneObject::rotation() const {
    Quat q = localRotation_;
    for (const SceneObject* o = parent_.get(); o; o = o->parent_.get()) q = o->localRotation_ * q;
    return q;
}

void SceneObject::setRotation(Quat q) {
    SceneObject* p = parent_.get();
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left; quaternion products depend on order.
    localRotation_ = p ? p->rotation().inverse() * q : q;
}

Vec3 SceneObject::lossyScale() const {
    Vec3 s = localScale_;
    for (const SceneObject* o = parent_.get(); o; o = o->parent_.get()) s = mul(o->localScale_, s);
    return s;
}

// ---- components ----------------------------------------------------------------------

Ref<Component> SceneObject::addByClass(const std::string& className) {
    // Attaching goes through the engine, so without one nothing is created.
    if (!engine_) return {};
    const ClassInfo* info = Registry::instance().find(className);
    if (!info) {
        engine_->contentError("no component class named " + className);
        return {};
    }
    return engine_->attach(*this, info->make(), info);
}

Ref<BoxTrigger> SceneObject::trigger() const { return get<BoxTrigger>(); }
Ref<SpriteDisplay> SceneObject::sprite() const { return get<SpriteDisplay>(); }
Ref<StateMachine> SceneObject::animator() const { return get<StateMachine>(); }
Ref<ClipAnimation> SceneObject::clip() const { return get<ClipAnimation>(); }
Ref<AudioSource> SceneObject::audio() const { return get<AudioSource>(); }
Ref<ParticleEffect> SceneObject::particles() const { return get<ParticleEffect>(); }
Ref<Image> SceneObject::image() const { return get<Image>(); }
Ref<PanelGroup> SceneObject::panelGroup() const { return get<PanelGroup>(); }
Ref<Button> SceneObject::button() const { return get<Button>(); }

void SceneObject::setFlag(const std::string& flag) {
    if (Ref<StateMachine> m = animator()) m->setFlag(flag);
    else if (engine_) engine_->contentError(path() + " has no animation state machine for flag \"" + flag + "\"");
}

void SceneObject::playState(const std::string& state) {
    if (Ref<StateMachine> m = animator()) m->play(state);
    else if (engine_) engine_->contentError(path() + " has no animation state machine for state \"" + state + "\"");
}

int SceneObject::drawOrder() const {
    if (Ref<SpriteDisplay> s = sprite()) return s->order;
    return 0;
}

void SceneObject::setDrawOrder(int order) {
    if (Ref<SpriteDisplay> s = sprite()) s->setOrder(order);
    else if (engine_) engine_->contentError(path() + " has no sprite display to set a draw order on");
}

void SceneObject::keepAcrossScenes() {
    if (!engine_) return;
    // The empty parent makes the object a root in its present world pose. Only this object gets
    // the kept mark, not its children.
    if (parent_.get()) setParent({}, true);  // only whole trees can outlive their scene
    kept_ = true;
}

void SceneObject::destroy() {
    if (engine_) engine_->destroyLater(*this);
}

void SceneObject::canvasBox(Vec2& min, Vec2& max) const {
    Vec3 p = position();
    Vec3 s = lossyScale();
    Vec2 size = rectSize();
    Vec2 pivot = rect_ ? rect_->pivot : Vec2{0.5f, 0.5f};
    // The absolute scale keeps min below max for a mirrored object: width 100 at scale -2 gives
    // 200. An object without a rectangle has no size, so its box is a single point.
    float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    min = {p.x - pivot.x * w, p.y - pivot.y * h};
    max = {min.x + w, min.y + h};
}

}  // namespace yt
