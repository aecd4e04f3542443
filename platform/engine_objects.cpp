// The engine's scene objects and components: their slots and weak
// references, creation and start-up as objects appear, lookup by name, path
// and tag, and destruction at the end of the frame.
#include <algorithm>
#include <atomic>

#include "platform/display.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace yt {

namespace {
// Serial numbers are unique for the whole process, so a reference from one
// engine never resolves in the next.
std::atomic<uint64_t> g_serial{1};
// Starts at 1 and only counts up, so serial 0 is left to mean an unset reference or a free slot.
uint64_t nextSerial() { return g_serial.fetch_add(1); }

// The first cast that fits decides, so a class that derives from two of these gets the kind tested
// earlier. Keep that in mind when reordering or adding a test.
ComponentKind kindOf(Component* c) {
    if (dynamic_cast<StateMachine*>(c)) return ComponentKind::StateMachine;
    if (dynamic_cast<ClipAnimation*>(c)) return ComponentKind::ClipAnimation;
    if (dynamic_cast<ParticleEffect*>(c)) return ComponentKind::ParticleEffect;
    if (dynamic_cast<BoxTrigger*>(c)) return ComponentKind::BoxTrigger;
    if (dynamic_cast<Camera*>(c)) return ComponentKind::Camera;
    if (dynamic_cast<Canvas*>(c)) return ComponentKind::Canvas;
    if (dynamic_cast<SpriteDisplay*>(c)) return ComponentKind::SpriteDisplay;
    if (dynamic_cast<Image*>(c)) return ComponentKind::Image;
    if (dynamic_cast<AudioSource*>(c)) return ComponentKind::AudioSource;
    return ComponentKind::Other;
}
}  // namespace

// The serial must match as well as the index, because slots are used again. A reference with index
// 3 and serial 7 reads as null once slot 3 is free (serial 0) or holds a newer object (serial 12,
// say).
SceneObject* Engine::resolveObject(uint32_t index, uint64_t serial) const {
    if (index >= objects_.size()) return nullptr;
    const ObjectSlot& s = objects_[index];
    return s.serial == serial ? s.object.get() : nullptr;
}

Component* Engine::resolveComponent(uint32_t index, uint64_t serial) const {
    if (index >= components_.size()) return nullptr;
    const ComponentSlot& s = components_[index];
    return s.serial == serial ? s.component.get() : nullptr;
}

// Answers only while the slot stands free. Once createObject has filled it again the result is
// empty, since the reference asked about is not the new object.
std::string Engine::lastKnownPath(uint32_t index, uint64_t serial) const {
    if (serial == 0 || index >= objects_.size()) return {};
    const ObjectSlot& s = objects_[index];
    return s.serial == 0 ? s.lastPath : std::string{};
}

// attach leaves the old text in a slot it fills; the slot's non-zero serial hides it here until
// finishDestroy writes over it.
std::string Engine::lastKnownComponent(uint32_t index, uint64_t serial) const {
    if (serial == 0 || index >= components_.size()) return {};
    const ComponentSlot& s = components_[index];
    return s.serial == 0 ? s.lastPath : std::string{};
}

// The same text gets the same index each time. The list's size before the push is the new entry's
// index: with three texts noted, a fourth gets 3.
uint32_t Engine::noteEmptyReference(const std::string& where) {
    auto [it, fresh] = emptyReferenceIndex_.emplace(where, static_cast<uint32_t>(emptyReferences_.size()));
    if (fresh) emptyReferences_.push_back(where);
    return it->second;
}

uint32_t Engine::noteSceneFile(const std::string& file) {
    // Entry 0 is skipped by the search, so it is never the answer for a file found here.
    for (uint32_t i = 1; i < sceneFiles_.size(); ++i)
        if (sceneFiles_[i] == file) return i;
    sceneFiles_.push_back(file);
    return static_cast<uint32_t>(sceneFiles_.size() - 1);
}

std::string Engine::emptyReference(uint32_t index) const {
    return index < emptyReferences_.size() ? emptyReferences_[index] : std::string{};
}

SceneObject& Engine::createObject(const std::string& name, ObjectRef parent) {
    uint32_t index;
    if (!freeObjects_.empty()) {
        index = freeObjects_.back();
        freeObjects_.pop_back();
    } else {
        index = static_cast<uint32_t>(objects_.size());
        objects_.emplace_back();
    }
    ObjectSlot& slot = objects_[index];
    // The object has its own allocation, so the reference returned below stays good when objects_
    // grows.
    slot.object = std::make_unique<SceneObject>(this, name);
    slot.serial = nextSerial();
    slot.lastPath.clear();
    SceneObject& o = *slot.object;
    o.index_ = index;
    o.serial_ = slot.serial;
    o.created_ = !loading_;  // made by code: its components are created as they are added
    // A parent that is unset or already destroyed makes the new object a root.
    if (SceneObject* p = parent.get()) {
        o.parent_ = parent;
        p->children_.push_back(o.ref());
    } else {
        roots_.push_back(o.ref());
    }
    return o;
}

// Takes ownership and files the component under every list it belongs to before its creation call,
// so that call already finds it attached. While a scene loads nothing is created here;
// createComponents does that later.
Ref<Component> Engine::attach(SceneObject& o, std::unique_ptr<Component> c, const ClassInfo* info) {
    uint32_t index;
    if (!freeComponents_.empty()) {
        index = freeComponents_.back();
        freeComponents_.pop_back();
    } else {
        index = static_cast<uint32_t>(components_.size());
        components_.emplace_back();
    }
    ComponentSlot& slot = components_[index];
    slot.serial = nextSerial();
    c->index_ = index;
    c->serial_ = slot.serial;
    c->object_ = o.ref();
    c->info_ = info;
    c->kind_ = kindOf(c.get());
    Component* raw = c.get();
    slot.component = std::move(c);
    Ref<Component> ref(raw);
    o.components_.push_back(ref);
    allComponents_.push_back(ref);
    if (raw->kind_ != ComponentKind::Other) byKind_[static_cast<size_t>(raw->kind_)].push_back(ref);
    if (raw->kind_ == ComponentKind::StateMachine || raw->kind_ == ComponentKind::ClipAnimation)
        animated_.push_back(ref);
    // A component without class info is taken to want frame calls.
    if (!info || info->frameCalls) framed_.push_back(ref);
    // Added while the game runs: an active object creates it at once.
    if (!loading_ && o.created_ && o.activeInHierarchy()) {
        // Set before the call, so that if onCreate leads back to createComponents this component
        // is not created twice.
        raw->created_ = true;
        dispatch(*raw, "creation", [raw] { raw->onCreate(); });
        pendingStarts_.push_back(ref);
    }
    return ref;
}

void Engine::createComponents(SceneObject& o) {
    // Set first, so that a component added by one of the onCreate calls below is created by attach
    // at once; the list copied next does not contain it.
    o.created_ = true;
    // A copy, because onCreate may attach or remove components and so change the object's own list
    // during the loop.
    std::vector<Ref<Component>> comps = o.components_;
    for (const Ref<Component>& r : comps) {
        Component* c = r.get();
        if (!c || c->created_) continue;
        c->created_ = true;
        dispatch(*c, "creation", [c] { c->onCreate(); });
        pendingStarts_.push_back(r);
    }
}

void Engine::objectActivated(SceneObject& o) {
    if (loading_) return;
    // Newly visible objects that never ran get their creation calls now, parents first.
    std::vector<ObjectRef> below;
    // The whole list is gathered before any creation call runs. Objects switched off, with all
    // below them, are left out and get their turn when they are activated.
    collectHierarchy(o.ref(), below, false);
    for (ObjectRef r : below)
        if (SceneObject* x = r.get()) createComponents(*x);
}

void Engine::componentEnabled(Component& c) {
    if (c.kind() == ComponentKind::BoxTrigger) static_cast<BoxTrigger&>(c).readyOrder = ++readyCount_;
    // A component not yet created is left out, as its creation queues the start.
    if (c.created_ && !c.started_) pendingStarts_.push_back(Ref<Component>(&c));
}

// Lists an object before its children, in child order. With A over B over C and B switched off,
// the result is A alone, or A, B, C with includeInactive. Only r and what lies below it are
// checked, not the parents above.
void Engine::collectHierarchy(ObjectRef r, std::vector<ObjectRef>& out, bool includeInactive) const {
    SceneObject* o = r.get();
    if (!o || (!includeInactive && !o->activeSelf())) return;
    out.push_back(r);
    for (ObjectRef c : o->children_) collectHierarchy(c, out, includeInactive);
}

void Engine::forEachObject(const std::function<void(SceneObject&)>& fn, bool includeInactive) const {
    // References are gathered first, so fn may create or destroy objects: new ones are not visited
    // and missing ones are skipped.
    std::vector<ObjectRef> all;
    for (ObjectRef r : roots_) collectHierarchy(r, all, includeInactive);
    for (ObjectRef r : all)
        if (SceneObject* o = r.get()) fn(*o);
}

ObjectRef Engine::find(const std::string& name, bool includeInactive) const {
    ObjectRef found;
    forEachObject(
        [&](SceneObject& o) {
            // Keeps the first match in hierarchy order; the walk still runs to its end.
            if (!found.isSet() && o.name() == name) found = o.ref();
        },
        includeInactive);
    return found;
}

ObjectRef Engine::findPath(const std::string& path) const {
    if (path.empty()) return {};
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (ObjectRef r : roots_) {
        SceneObject* o = r.get();
        if (!o || o->name() != head) continue;
        if (slash == std::string::npos) return r;
        // For "A/B/C" the root must be named "A" and "B/C" is looked for below it. If several
        // roots share the name, each is tried until one has the rest.
        ObjectRef below = o->findChild(path.substr(slash + 1));
        if (below.isSet()) return below;
    }
    return {};
}

ObjectRef Engine::findWithTag(const std::string& tag) const {
    auto all = findAllWithTag(tag);
    return all.empty() ? ObjectRef{} : all.front();
}

std::vector<ObjectRef> Engine::findAllWithTag(const std::string& tag) const {
    std::vector<ObjectRef> out;
    forEachObject(
        [&](SceneObject& o) {
            if (o.tag() == tag) out.push_back(o.ref());
        },
        false);
    return out;
}

ObjectRef Engine::resolveTarget(const std::string& target) const {
    // A tag is final: when no active object carries it the result is unset, with no try by path or
    // name. Other targets are read as a path first, then as a name at any depth, inactive objects
    // included.
    if (target.rfind("tag:", 0) == 0) return findWithTag(target.substr(4));
    ObjectRef r = findPath(target);
    if (r.isSet()) return r;
    return find(target, true);
}

void Engine::destroyLater(SceneObject& o) {
    if (o.destroying_) return;
    o.destroying_ = true;
    pendingDestroy_.push_back(o.ref());
}

// May queue the same component twice; finishDestroy skips the second, which no longer resolves.
void Engine::destroyLater(Component& c) { pendingComponentDestroy_.push_back(Ref<Component>(&c)); }

// Works in a fixed order: components go first, while their objects can still give a path, then
// systems are told and parents unlinked, then object slots are freed, and last the lists drop
// whatever no longer resolves.
void Engine::finishDestroy() {
    if (pendingDestroy_.empty() && pendingComponentDestroy_.empty()) return;
    std::vector<Ref<Component>> comps;
    // Swapped out, so that a destruction asked for while this runs waits for the next call.
    comps.swap(pendingComponentDestroy_);
    std::vector<ObjectRef> objs;
    objs.swap(pendingDestroy_);
    std::vector<ObjectRef> all;
    for (ObjectRef r : objs) collectHierarchy(r, all, true);
    for (ObjectRef r : all)
        if (SceneObject* o = r.get())
            for (const Ref<Component>& c : o->components_) comps.push_back(c);

    for (const Ref<Component>& r : comps) {
        Component* c = r.get();
        if (!c) continue;
        if (SceneObject* o = c->object().get()) {
            auto& v = o->components_;
            v.erase(std::remove(v.begin(), v.end(), r), v.end());
        }
        ComponentSlot& slot = components_[c->index_];
        slot.lastPath = c->object()->path() + " (" + c->className() + ")";
        // Holds the component to the end of this turn: c is still read below, and its destructor
        // runs when references to it already read as missing.
        std::unique_ptr<Component> doomed = std::move(slot.component);
        slot.serial = 0;
        freeComponents_.push_back(c->index_);
    }
    for (ObjectRef r : all) {
        SceneObject* o = r.get();
        if (!o) continue;
        // Told before any object slot is freed in the next loop, so a system can still resolve the
        // object.
        for (auto& s : systems_) s->objectDestroyed(r);
        if (SceneObject* p = o->parent_.get()) {
            auto& v = p->children_;
            v.erase(std::remove(v.begin(), v.end(), r), v.end());
        }
    }
    // An object listed twice, such as a child queued along with its parent, no longer resolves the
    // second time, so its slot is freed once.
    for (ObjectRef r : all) {
        SceneObject* o = r.get();
        if (!o) continue;
        ObjectSlot& slot = objects_[r.index];
        slot.lastPath = o->path();
        roots_.erase(std::remove(roots_.begin(), roots_.end(), r), roots_.end());
        std::unique_ptr<SceneObject> doomed = std::move(slot.object);
        slot.serial = 0;
        freeObjects_.push_back(r.index);
    }
    auto dead = [](const Ref<Component>& r) { return !r.get(); };
    allComponents_.erase(std::remove_if(allComponents_.begin(), allComponents_.end(), dead), allComponents_.end());
    for (auto& list : byKind_) list.erase(std::remove_if(list.begin(), list.end(), dead), list.end());
    animated_.erase(std::remove_if(animated_.begin(), animated_.end(), dead), animated_.end());
    framed_.erase(std::remove_if(framed_.begin(), framed_.end(), dead), framed_.end());
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](const Delayed& d) { return !d.owner.get(); }),
                   delayed_.end());
    sweepSequences();
    if (!pressed_.get()) pressed_ = {};
}

}  // namespace yt
