// The property helpers of ExtensionMethods (the tween helpers are in
// extension_tweens.cpp).
#include "services/extension_methods.h"

#include <charconv>
#include <cmath>

#include "platform/display.h"
#include "platform/ui.h"
#include "services/extension_methods_internal.h"

namespace yt::ExtensionMethods {

using detail::need;
using detail::object;
using detail::rect;
using detail::report;

// ---- panel groups -------------------------------------------------------------

namespace {
// Returns null only when object() gives none. An object without a panel group gets one here, so
// EnableDrag and VisibleObj work on plain objects, whereas getAlpha and setAlpha look through
// need<> and add nothing.
PanelGroup* groupOrNew(ObjectRef obj, const char* helper) {
    SceneObject* o = object(obj, helper);
    if (!o) return nullptr;
    if (Ref<PanelGroup> g = o->panelGroup()) return g.get();
    return o->add<PanelGroup>().get();
}
}  // namespace

// Leaves alpha alone: an object switched off here looks the same unless its group was new.
void EnableDrag(ObjectRef obj, bool mode) {
    if (PanelGroup* g = groupOrNew(obj, "EnableDrag")) g->interactable = g->blocksInput = mode;
}

void EnableDrag(const Objects& obj, bool mode) {
    for (ObjectRef o : obj) EnableDrag(o, mode);
}

// Works through the panel group and not the active flag, so an object hidden this way stays
// active; Active() is the call for the flag.
void VisibleObj(ObjectRef obj, bool mode) {
    if (PanelGroup* g = groupOrNew(obj, "VisibleObj")) {
        g->alpha = mode ? 1.0f : 0.0f;
        g->interactable = g->blocksInput = g->ignoreParentGroups = mode;
    }
}

void VisibleObj(const Objects& obj, bool mode) {
    // Writes the fields itself instead of calling the single form for each entry, because that
    // form would also overwrite ignoreParentGroups.
    for (ObjectRef o : obj)
        if (PanelGroup* g = groupOrNew(o, "VisibleObj")) {
            g->alpha = mode ? 1.0f : 0.0f;
            g->interactable = g->blocksInput = mode;
        }
}

// A result of 0 can mean a fully transparent group or no group at all; callers that must tell them
// apart need their own check.
float getAlpha(ObjectRef obj) {
    PanelGroup* g = need<PanelGroup>(obj, "getAlpha", "panel group");
    return g ? g->alpha : 0.0f;
}

// A total, not an average: three opaque groups give 3, and an empty list gives 0. An entry without
// a group adds 0.
float getAlpha(const Objects& obj) {
    float sum = 0;
    for (ObjectRef o : obj) sum += getAlpha(o);
    return sum;
}

void setAlpha(ObjectRef obj, float alpha) {
    if (PanelGroup* g = need<PanelGroup>(obj, "setAlpha", "panel group")) g->alpha = alpha;
}

void setAlpha(const Objects& obj, float alpha) {
    for (ObjectRef o : obj) setAlpha(o, alpha);
}

// ---- images ---------------------------------------------------------------------

void SetRenderAlpha(ObjectRef obj, float value) {
    if (Image* im = need<Image>(obj, "SetRenderAlpha", "image")) im->setDrawAlpha(value);
}

namespace {
// The sprite, and a rectangle of its world size times ratio; false when skipped.
bool spriteAndSize(ObjectRef obj, const Sprite& spr, float ratio, const char* helper) {
    // Both lookups come before the first write, so an object with an image but no rectangle keeps
    // its old sprite.
    Image* im = need<Image>(obj, helper, "image");
    UIRect* r = rect(obj, helper);
    if (!im || !r) return false;
    // Must stay ahead of the boundsSize() call below, which goes through spr. The image is left as
    // it was.
    if (!spr) {
        report(std::string(helper) + ": no sprite given for " + obj->path() + "; skipped");
        return false;
    }
    im->sprite = spr;
    // A sprite 2 by 1.5 units in size at ratio 100 asks for a rectangle of 200 by 150.
    Vec2 want = spr->boundsSize() * ratio;
    // The size is what the anchors stretch plus sizeDelta.
    Vec2 parentSize{0, 0};
    // Without a parent the stretch counts as nothing and sizeDelta becomes the wanted size itself.
    if (SceneObject* p = obj->parent().get()) parentSize = p->rectSize();
    // Takes off what the anchors already add. Wanting 200 across with anchors at 0 and 1 under a
    // parent 800 wide gives 200 - 800 = -600; with both anchors at the same point it gives 200.
    // The result holds for the parent's size at this moment and is not worked out again here if
    // the parent changes.
    r->sizeDelta = {want.x - (r->anchorMax.x - r->anchorMin.x) * parentSize.x,
                    want.y - (r->anchorMax.y - r->anchorMin.y) * parentSize.y};
    return true;
}
}  // namespace

ObjectRef SetSprite(ObjectRef obj, Sprite spr, float ratio, bool visible) {
    // The active flag changes only after the sprite and size went in; a skipped object stays shown
    // or hidden as it was. obj comes back either way, so the return value does not tell success.
    if (spriteAndSize(obj, spr, ratio, "SetSprite")) obj->setActive(visible);
    return obj;
}

// Returns the very list it was given, by reference, so the result must not be kept longer than
// that list.
const Objects& SetSprite(const Objects& obj, Sprite spr, float ratio, bool visible) {
    for (ObjectRef o : obj) SetSprite(o, spr, ratio, visible);
    return obj;
}

ObjectRef ChangSprite(ObjectRef obj, Sprite spr) {
    spriteAndSize(obj, spr, 100, "ChangSprite");
    return obj;
}

// Null for a missing image and also for an image that holds no sprite.
Sprite GetSprite(ObjectRef obj) {
    Image* im = need<Image>(obj, "GetSprite", "image");
    return im ? im->sprite : nullptr;
}

void SetColor(ObjectRef obj, Color targetColor) {
    if (Image* im = need<Image>(obj, "SetColor", "image")) im->color = targetColor;
}

Color GetColor(ObjectRef obj) {
    Image* im = need<Image>(obj, "GetColor", "image");
    return im ? im->color : Color{};
}

// Does the same write as SetFill; neither clamps the value.
void FillValue(ObjectRef obj, float fillValue) {
    if (Image* im = need<Image>(obj, "FillValue", "image")) im->fillAmount = fillValue;
}

void SetFill(ObjectRef obj, float fillValue) {
    if (Image* im = need<Image>(obj, "SetFill", "image")) im->fillAmount = fillValue;
}

float GetFill(ObjectRef obj) {
    Image* im = need<Image>(obj, "GetFill", "image");
    return im ? im->fillAmount : 0.0f;
}

// ---- UI rectangles -----------------------------------------------------------------

void HAdHideAndSetDefaultPos(ObjectRef obj) {
    if (UIRect* r = rect(obj, "HAdHideAndSetDefaultPos")) {
        r->anchoredPosition = kAdParkedAt;
        obj->hide();
    }
}

void HAdHideAndSetPos(ObjectRef obj, Vec2 pos) {
    if (UIRect* r = rect(obj, "HAdHideAndSetPos")) {
        r->anchoredPosition = pos;
        obj->hide();
    }
}

// Both rectangles must be there before anything is written. Only the pivot is copied; position and
// size fields keep their values.
void SetPivot(ObjectRef obj, ObjectRef targetObj) {
    UIRect* r = rect(obj, "SetPivot");
    UIRect* t = rect(targetObj, "SetPivot");
    if (r && t) r->pivot = t->pivot;
}

// ---- scale, rotation, position ----------------------------------------------------------

void SetScale(ObjectRef obj, float scaleValue) { SetScale(obj, scaleValue, scaleValue, scaleValue); }

void SetScale(ObjectRef obj, float scaleValueX, float scaleValueY, float scaleValueZ) {
    if (SceneObject* o = object(obj, "SetScale")) o->setLocalScale({scaleValueX, scaleValueY, scaleValueZ});
}

void SetScale(ObjectRef obj, ObjectRef targetObj) {
    SceneObject* o = object(obj, "SetScale");
    SceneObject* t = object(targetObj, "SetScale");
    if (o && t) o->setLocalScale(t->localScale());
}

Vec3 GetScale(ObjectRef obj) {
    SceneObject* o = object(obj, "GetScale");
    return o ? o->localScale() : Vec3{};
}

// Added up axis by axis, so two objects at scale (1, 1, 1) give (2, 2, 2).
Vec3 GetScale(const Objects& obj) {
    Vec3 sum{};
    for (ObjectRef o : obj) sum = sum + GetScale(o);
    return sum;
}

void SetRotation(ObjectRef obj, float rotValueX, float rotValueY, float rotValueZ) {
    if (SceneObject* o = object(obj, "SetRotation")) o->setRotation(Quat::euler(rotValueX, rotValueY, rotValueZ));
}

void SetRotation(ObjectRef obj, ObjectRef targetObj) {
    SceneObject* o = object(obj, "SetRotation");
    SceneObject* t = object(targetObj, "SetRotation");
    if (o && t) o->setRotation(t->rotation());
}

void SetPosition(ObjectRef obj, Vec3 Pos) {
    if (SceneObject* o = object(obj, "SetPosition")) o->setPosition(Pos);
}

// The target is looked up first; when it is missing, obj is not touched.
void SetPosition(ObjectRef obj, ObjectRef targetObj) {
    SceneObject* t = object(targetObj, "SetPosition");
    if (t) SetPosition(obj, t->position());
}

void SetPosition(ObjectRef obj, float posX, float posY, float posZ) { SetPosition(obj, Vec3{posX, posY, posZ}); }

void SetLocalPosition(ObjectRef obj, Vec3 Pos) {
    if (SceneObject* o = object(obj, "SetLocalPosition")) o->setLocalPosition(Pos);
}

void SetLocalPosition(ObjectRef obj, float posX, float posY, float posZ) {
    SetLocalPosition(obj, Vec3{posX, posY, posZ});
}

// Copies the numbers as they are, each read relative to its own parent. Under different parents
// the two objects can therefore end up in different places; SetPosition is the one that makes them
// coincide.
void SetLocalPosition(ObjectRef obj, ObjectRef targetObj) {
    if (SceneObject* t = object(targetObj, "SetLocalPosition")) SetLocalPosition(obj, t->localPosition());
}

Vec3 GetLocalPosition(ObjectRef obj) {
    SceneObject* o = object(obj, "GetLocalPosition");
    return o ? o->localPosition() : Vec3{};
}

Vec3 GetPosition(ObjectRef obj) {
    SceneObject* o = object(obj, "GetPosition");
    return o ? o->position() : Vec3{};
}

void ObjectOffset(ObjectRef obj, float x, float y) {
    // Stops here for a missing object, since GetPosition would otherwise hand back a default
    // vector to be offset. An object at (1, 2, 5) moved by x 3 and y -1 lands at (4, 1, 5).
    if (!object(obj, "ObjectOffset")) return;
    Vec3 p = GetPosition(obj);
    SetPosition(obj, Vec3{p.x + x, p.y + y, p.z});
}

void SetPositionAndVisible(ObjectRef obj, ObjectRef targetObj, bool visible) {
    SceneObject* o = object(obj, "SetPositionAndVisible");
    SceneObject* t = object(targetObj, "SetPositionAndVisible");
    // Nothing happens unless both exist, so obj is never shown at a place it was not moved to.
    if (!o || !t) return;
    o->setPosition(t->position());
    o->setActive(visible);
    // This acts on the target, not on obj, and gives the target a panel group if it had none.
    EnableDrag(targetObj, true);
}

void getMousePosition(ObjectRef obj) {
    Engine* e = Engine::current();
    SceneObject* o = object(obj, "getMousePosition");
    if (!e || !o) return;
    ObjectRef cam = e->find("Main Camera");
    // An object of that name without a Camera component counts as missing too.
    if (!cam || !cam->get<Camera>()) {
        report("getMousePosition: there is no \"Main Camera\" with a camera; skipped");
        return;
    }
    Vec2 p = e->input().pointerPosition();
    // The whole converted point is taken, depth included, so obj loses its own z;
    // DragItem::followPointer keeps it.
    o->setPosition(e->screenToWorld({p.x, p.y, 100}));
}

// ---- children and the active flag --------------------------------------------------------

void getObjectsFromGroup(Objects& obj, ObjectRef objGroup) {
    SceneObject* g = object(objGroup, "getObjectsFromGroup");
    if (!g) return;
    // The list is never resized, so the caller sizes it beforehand. With 5 entries and 3 children,
    // entries 0 to 2 are written and 3 and 4 keep what they held.
    if (obj.size() < g->childCount()) {
        report("getObjectsFromGroup: a list of " + std::to_string(obj.size()) + " cannot take the " +
               std::to_string(g->childCount()) + " children of " + g->path() + "; nothing written");
        return;
    }
    for (size_t i = 0; i < g->childCount(); ++i) obj[i] = g->children()[i];
}

void getObjectsFromGroup(ObjectRef obj, Objects& objArr) { getObjectsFromGroup(objArr, obj); }

int Length(ObjectRef obj) {
    SceneObject* o = object(obj, "Length");
    return o ? static_cast<int>(o->childCount()) : 0;
}

void Active(ObjectRef obj, bool mode) {
    if (SceneObject* o = object(obj, "Active")) o->setActive(mode);
}

void Active(const Objects& obj, bool mode) {
    // Uses the plain pointer instead of object(), which the single form goes through, so lists
    // with gaps are fine here.
    for (ObjectRef r : obj)
        if (SceneObject* o = r.get()) o->setActive(mode);
}

// ---- animation ------------------------------------------------------------------------------

void Play(ObjectRef obj, const std::string& StateName, bool Visible) {
    StateMachine* m = need<StateMachine>(obj, "Play", "animation state machine");
    // Leaves before the active flag is written: an object without a state machine is neither shown
    // nor hidden.
    if (!m) return;
    obj->setActive(Visible);
    // EnableAnimation or a drag's holdAnimation may have switched the machine off, so it is turned
    // on before the state is started. This happens even when Visible is false.
    m->setEnabled(true);
    m->play(StateName);
}

void EnableAnimation(ObjectRef obj, bool mode) {
    if (StateMachine* m = need<StateMachine>(obj, "EnableAnimation", "animation state machine")) m->setEnabled(mode);
}

void EnableAnimation(const Objects& obj, bool mode) {
    for (ObjectRef o : obj) EnableAnimation(o, mode);
}

// ---- tests and numbers -----------------------------------------------------------------------

float getDistance(ObjectRef obj, ObjectRef targetObj) {
    SceneObject* a = object(obj, "getDistance");
    SceneObject* b = object(targetObj, "getDistance");
    if (!a || !b) return 0;
    Vec3 d = b->position() - a->position();
    return std::sqrt(d.x * d.x + d.y * d.y);
}

// Tests a box around obj, not a circle, and its edge is outside: with maxX 2, an x offset of
// exactly 2 misses. A limit of 0 never hits.
bool CheckHit(ObjectRef obj, ObjectRef targetObj, float maxX, float maxY) {
    SceneObject* a = object(obj, "CheckHit");
    SceneObject* b = object(targetObj, "CheckHit");
    if (!a || !b) return false;
    Vec3 d = b->position() - a->position();
    return std::fabs(d.x) < maxX && std::fabs(d.y) < maxY;
}

// "12", "-7" and "+7" pass; an empty name, "+", "12a", " 5" and "2147483648" do not.
bool NameCheck(ObjectRef obj) {
    SceneObject* o = object(obj, "NameCheck");
    if (!o) return false;
    std::string_view s = o->name();
    bool plus = !s.empty() && s.front() == '+';  // from_chars takes a minus sign only
    if (plus) s.remove_prefix(1);
    // With the plus already removed, "+-7" would otherwise be read as -7 and pass.
    if (s.empty() || (plus && s.front() == '-')) return false;
    int32_t value = 0;
    auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The error code catches names without leading digits and values too large for 32 bits; the
    // end pointer catches anything left after the number.
    return err == std::errc() && end == s.data() + s.size();
}

// With limits 10 and 20, 15 gives 0.5 and 25 gives 1.5. Limits given in falling order work as
// well: from 20 to 10, 15 is again 0.5.
float SetRange(ObjectRef, float Value, float orgStartLimit, float orgEndLimit) {
    return (Value - orgStartLimit) / (orgEndLimit - orgStartLimit);
}

// Moving 15 from 10..20 to 100..200 gives 5 * 100 / 10 + 100 = 150.
float SetRange(ObjectRef, float Value, float orgStartLimit, float orgEndLimit, float newStartLimit, float newEndLimit) {
    return (Value - orgStartLimit) * (newEndLimit - newStartLimit) / (orgEndLimit - orgStartLimit) + newStartLimit;
}

namespace {
// Entry i of ary := a value drawn without putting back from `pool`, for i below pool's size.
void drawInto(std::vector<int>& ary, std::vector<int> pool) {
    // Without an engine every draw takes the front entry, so the pool is copied in its own order.
    Engine* e = Engine::current();
    for (size_t i = 0; !pool.empty(); ++i) {
        int k = e ? e->random().range(0, static_cast<int>(pool.size())) : 0;
        // There is no size check here: ary must be at least as long as the pool, which both
        // callers see to.
        ary[i] = pool[static_cast<size_t>(k)];
        // Taking the drawn entry out is what prevents repeats. From {0, 1, 2}, draws of 1, 1 and 0
        // write 1, 2, 0.
        pool.erase(pool.begin() + k);
    }
}
}  // namespace

std::vector<int>& GenerateRandArray(std::vector<int>& ary, int maxN) {
    if (maxN == 0) maxN = static_cast<int>(ary.size());
    // Covers an empty list with maxN 0 as well as a negative maxN, which would turn into a huge
    // number in the size_t cast below.
    if (maxN <= 0) return ary;
    if (static_cast<size_t>(maxN) > ary.size()) {
        report("GenerateRandArray: " + std::to_string(maxN) + " numbers do not fit a list of " +
               std::to_string(ary.size()) + "; nothing written");
        return ary;
    }
    std::vector<int> pool(static_cast<size_t>(maxN));
    for (int i = 0; i < maxN; ++i) pool[static_cast<size_t>(i)] = i;
    // Asking for 3 in a list of 5 fills the first three entries with 0, 1 and 2 in some order and
    // leaves the last two.
    drawInto(ary, std::move(pool));
    return ary;
}

std::vector<int>& ShuffleArray(std::vector<int>& ary) {
    // The second argument is passed by value, so the pool is a full copy made before the first
    // write to ary. Values that occur twice still occur twice afterwards.
    drawInto(ary, ary);
    return ary;
}

// Sets every entry and keeps the length.
void BoolControl(std::vector<bool>& obj, bool mode) { obj.assign(obj.size(), mode); }

std::vector<bool>& CheckLevels(std::vector<bool>& obj, const std::string& str) {
    // A string that is too long is refused whole; not even the part that fits is written.
    if (str.size() > obj.size()) {
        report("CheckLevels: \"" + str + "\" has more levels than the list of " + std::to_string(obj.size()) +
               "; nothing written");
        return obj;
    }
    // "101" on a list of 5 gives true, false, true and keeps entries 3 and 4. Any character other
    // than '0' counts as true, a space or a letter included.
    for (size_t i = 0; i < str.size(); ++i) obj[i] = str[i] != '0';
    return obj;
}

// ---- effects ---------------------------------------------------------------------------------

void PlayRewardParticle(ObjectRef obj) {
    Engine* e = Engine::current();
    SceneObject* o = object(obj, "PlayRewardParticle");
    if (!e || !o) return;
    ObjectRef reward = e->find("Reward Particle");
    if (!reward) {
        report("PlayRewardParticle: there is no \"Reward Particle\"; skipped");
        return;
    }
    ParticleEffect* p = need<ParticleEffect>(reward, "PlayRewardParticle", "particle effect");
    if (!p) return;
    // The one "Reward Particle" object serves every caller, so a second call moves it away from
    // where the first put it. It is moved before playing so that the effect starts at obj.
    SetPosition(reward, o->position());
    p->play();
}

}  // namespace yt::ExtensionMethods
