#include "platform/engine.h"

#include <algorithm>
#include <cctype>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "platform/contacts.h"
#include "platform/content.h"
#include "platform/display.h"
#include "platform/ui.h"

namespace yt {

namespace {
Engine* g_current = nullptr;
std::atomic<uint64_t> g_serial{1};
uint64_t nextSerial() { return g_serial.fetch_add(1); }
}  // namespace

namespace detail {
SceneObject* resolveObject(uint32_t index, uint64_t serial) {
    return g_current ? g_current->resolveObject(index, serial) : nullptr;
}
Component* resolveComponent(uint32_t index, uint64_t serial) {
    return g_current ? g_current->resolveComponent(index, serial) : nullptr;
}
void reportMissing(const char* what, uint32_t index, uint64_t serial) {
    if (!g_current) return;
    std::string target = serial == 0 ? std::string("a ") + what + " reference that was never set"
                                     : std::string("a destroyed ") + what;
    bool object = std::string_view(what) == "object";
    std::string last = object ? g_current->lastKnownPath(index, serial) : g_current->lastKnownComponent(index, serial);
    if (!last.empty()) target += " (" + last + ")";
    g_current->contentError(target + "; the call was skipped");
}
SceneObject* scratchObject() {
    static SceneObject scratch(nullptr, "(missing)");
    return &scratch;
}
}  // namespace detail

ObjectRef::ObjectRef(const SceneObject* o) {
    if (o) { index = o->ref().index; serial = o->ref().serial; }
}

Engine::Engine(EngineOptions options)
    : options_(std::move(options)), screenW_(options_.screenWidth), screenH_(options_.screenHeight),
      random_(options_.seed) {
    g_current = this;
    settings_.setReporter([this](const std::string& s) { contentError(s); });
    std::string settingsError;
    if (!options_.contentDir.empty() &&
        !settings_.load(options_.contentDir + "/settings.json", true, settingsError))
        contentError(settingsError);
    assets_ = std::make_unique<Assets>(*this, options_.contentDir);
    contacts_ = std::make_unique<ContactSystem>(*this);
}

Engine::~Engine() {
    // Sequences first: their frames may hold references that resolve through us.
    for (auto& r : running_)
        if (r->handle) r->handle.destroy();
    running_.clear();
    systems_.clear();
    if (g_current == this) g_current = nullptr;
}

Engine* Engine::current() { return g_current; }

// ---- objects and components -------------------------------------------------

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

std::string Engine::lastKnownPath(uint32_t index, uint64_t serial) const {
    if (serial == 0 || index >= objects_.size()) return {};
    const ObjectSlot& s = objects_[index];
    return s.serial == 0 ? s.lastPath : std::string{};
}

std::string Engine::lastKnownComponent(uint32_t index, uint64_t serial) const {
    if (serial == 0 || index >= components_.size()) return {};
    const ComponentSlot& s = components_[index];
    return s.serial == 0 ? s.lastPath : std::string{};
}

SceneObject& Engine::createObject(const std::string& name, ObjectRef parent) {
    uint32_t index;
    if (!freeObjects_.empty()) { index = freeObjects_.back(); freeObjects_.pop_back(); }
    else { index = static_cast<uint32_t>(objects_.size()); objects_.emplace_back(); }
    ObjectSlot& slot = objects_[index];
    slot.object = std::make_unique<SceneObject>(this, name);
    slot.serial = nextSerial();
    slot.lastPath.clear();
    SceneObject& o = *slot.object;
    o.index_ = index;
    o.serial_ = slot.serial;
    o.created_ = !loading_;  // made by code: its components are created as they are added
    if (SceneObject* p = parent.get()) {
        o.parent_ = parent;
        p->children_.push_back(o.ref());
    } else {
        roots_.push_back(o.ref());
    }
    return o;
}

Ref<Component> Engine::attach(SceneObject& o, std::unique_ptr<Component> c, const ClassInfo* info) {
    uint32_t index;
    if (!freeComponents_.empty()) { index = freeComponents_.back(); freeComponents_.pop_back(); }
    else { index = static_cast<uint32_t>(components_.size()); components_.emplace_back(); }
    ComponentSlot& slot = components_[index];
    slot.serial = nextSerial();
    c->index_ = index;
    c->serial_ = slot.serial;
    c->object_ = o.ref();
    c->info_ = info;
    Component* raw = c.get();
    slot.component = std::move(c);
    Ref<Component> ref(raw);
    o.components_.push_back(ref);
    allComponents_.push_back(ref);
    // Added while the game runs: an active object creates it at once.
    if (!loading_ && o.created_ && o.activeInHierarchy()) {
        raw->created_ = true;
        dispatch(*raw, "creation", [raw] { raw->onCreate(); });
        pendingStarts_.push_back(ref);
    }
    return ref;
}

void Engine::createComponents(SceneObject& o) {
    o.created_ = true;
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
    collectHierarchy(o.ref(), below, false);
    for (ObjectRef r : below)
        if (SceneObject* x = r.get()) createComponents(*x);
}

void Engine::componentEnabled(Component& c) {
    if (c.created_ && !c.started_) pendingStarts_.push_back(Ref<Component>(&c));
}

void Engine::collectHierarchy(ObjectRef r, std::vector<ObjectRef>& out, bool includeInactive) const {
    SceneObject* o = r.get();
    if (!o || (!includeInactive && !o->activeSelf())) return;
    out.push_back(r);
    for (ObjectRef c : o->children_) collectHierarchy(c, out, includeInactive);
}

void Engine::forEachObject(const std::function<void(SceneObject&)>& fn, bool includeInactive) const {
    std::vector<ObjectRef> all;
    for (ObjectRef r : roots_) collectHierarchy(r, all, includeInactive);
    for (ObjectRef r : all)
        if (SceneObject* o = r.get()) fn(*o);
}

ObjectRef Engine::find(const std::string& name, bool includeInactive) const {
    ObjectRef found;
    forEachObject([&](SceneObject& o) { if (!found.isSet() && o.name() == name) found = o.ref(); }, includeInactive);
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
    forEachObject([&](SceneObject& o) { if (o.tag() == tag) out.push_back(o.ref()); }, false);
    return out;
}

ObjectRef Engine::resolveTarget(const std::string& target) const {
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

void Engine::destroyLater(Component& c) { pendingComponentDestroy_.push_back(Ref<Component>(&c)); }

// ---- sequences and delayed calls ---------------------------------------------

void Engine::startSequence(Component& owner, const std::string& name, Sequence seq) {
    Sequence::Handle h = seq.release();
    if (!h) return;
    if (!owner.attached() || !resolveComponent(owner.index_, owner.serial_)) {
        contentError("sequence " + name + " started on a missing component; not run");
        h.destroy();
        return;
    }
    auto run = std::make_unique<Running>();
    run->handle = h;
    run->owner = Ref<Component>(&owner);
    run->order = nextOrder_++;
    run->name = name;
    h.promise().slot = run.get();
    Running* r = run.get();
    running_.push_back(std::move(run));
    Trace::Fields f;
    f["object"] = owner.object()->path();
    f["class"] = owner.className();
    f["name"] = name;
    trace_.event(time(), frame_, scene_, "sequence", f);
    resume(*r);
}

void Engine::schedule(Sequence::Handle h, Ticks after) {
    auto* r = static_cast<Running*>(h.promise().slot);
    if (!r) return;
    r->due = now_ + after;
    r->minFrame = frame_ + 1;
    r->until = nullptr;
    r->waiting = true;
}

void Engine::scheduleUntil(Sequence::Handle h, std::function<bool()> done) {
    auto* r = static_cast<Running*>(h.promise().slot);
    if (!r) return;
    r->due = now_;
    r->minFrame = frame_ + 1;
    r->until = std::move(done);
    r->waiting = true;
}

void Engine::resume(Running& r) {
    Component* owner = r.owner.get();
    if (!owner) { r.finished = true; return; }
    r.waiting = false;
    context_.push_back(owner);
    r.handle.resume();
    context_.pop_back();
    if (r.handle.done()) {
        if (r.handle.promise().failed)
            contentError("sequence " + r.name + " of " + owner->className() + " on " + owner->object()->path() +
                         " stopped on an error");
        r.finished = true;
    } else if (!r.waiting) {
        // Suspended on something that is not one of our waits: it can never resume.
        contentError("sequence " + r.name + " waited on something the engine cannot resume; ended");
        r.finished = true;
    }
}

void Engine::invoke(Component& owner, const std::string& method, float seconds) {
    if (!owner.attached()) return;
    delayed_.push_back({Ref<Component>(&owner), method, now_ + secondsToTicks(seconds), nextOrder_++, frame_ + 1});
}

void Engine::runDue() {
    struct Item { Ticks due; uint64_t order; Running* seq; size_t delayed; };
    std::vector<Item> due;
    for (auto& r : running_)
        if (!r->finished && r->waiting && frame_ >= r->minFrame && now_ >= r->due && (!r->until || r->until()))
            due.push_back({r->due, r->order, r.get(), 0});
    std::vector<Delayed> calls;
    for (size_t i = 0; i < delayed_.size();) {
        if (frame_ >= delayed_[i].minFrame && now_ >= delayed_[i].due) {
            calls.push_back(delayed_[i]);
            delayed_.erase(delayed_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    for (size_t i = 0; i < calls.size(); ++i) due.push_back({calls[i].due, calls[i].order, nullptr, i});
    std::sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
        return a.due < b.due || (a.due == b.due && a.order < b.order);
    });
    for (Item& it : due) {
        if (it.seq) {
            if (!it.seq->finished) resume(*it.seq);
            continue;
        }
        Delayed& d = calls[it.delayed];
        Component* c = d.owner.get();
        if (!c) continue;
        dispatch(*c, "delayed call", [&] { c->call(d.method); });
    }
    sweepSequences();
}

void Engine::sweepSequences() {
    for (size_t i = 0; i < running_.size();) {
        Running& r = *running_[i];
        if (r.finished || !r.owner.get()) {
            if (r.handle) r.handle.destroy();
            running_.erase(running_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

// ---- the frame ---------------------------------------------------------------------

void Engine::dispatch(Component& c, const char* what, const std::function<void()>& fn) {
    context_.push_back(&c);
    try {
        fn();
    } catch (const std::exception& e) {
        contentError(std::string(what) + " of " + c.className() + " on " + c.object()->path() + " failed: " + e.what());
    }
    context_.pop_back();
}

void Engine::frame(Ticks dt) {
    if (frame_ < 0) dt = 0;
    ++frame_;
    now_ += dt;
    unscaledDt_ = static_cast<float>(ticksToSeconds(dt));
    dt_ = unscaledDt_ * timeScale_;
    if (Canvas* c = canvas()) c->layout();

    runStarts();
    runInput();
    runFrameCalls();
    runDue();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->step(dt_, unscaledDt_);
    for (const Ref<Component>& r : std::vector<Ref<Component>>(allComponents_)) {
        Component* c = r.get();
        if (!c || !c->enabled() || !c->object()->activeInHierarchy()) continue;
        if (auto* m = dynamic_cast<StateMachine*>(c)) m->step(dt_);
        else if (auto* a = dynamic_cast<ClipAnimation*>(c)) a->step(dt_);
    }
    contacts_->step();
    for (const Ref<Component>& r : allComponents_)
        if (auto* p = dynamic_cast<ParticleEffect*>(r.get()))
            if (p->object()->activeInHierarchy()) p->step(dt_);
    endOfFrame();
}

void Engine::runStarts() {
    std::vector<Ref<Component>> pending;
    pending.swap(pendingStarts_);
    for (const Ref<Component>& r : pending) {
        Component* c = r.get();
        if (!c || c->started_) continue;
        if (!c->enabled() || !c->object()->activeInHierarchy()) {
            continue;  // comes back through componentEnabled / objectActivated
        }
        c->started_ = true;
        dispatch(*c, "start-up", [c] { c->onStart(); });
    }
}

void Engine::runFrameCalls() {
    std::vector<Ref<Component>> all = allComponents_;
    for (const Ref<Component>& r : all) {
        Component* c = r.get();
        if (!c || !c->started_ || !c->enabled()) continue;
        SceneObject* o = c->object().get();
        if (!o || !o->activeInHierarchy()) continue;
        dispatch(*c, "frame", [c, this] { c->onFrame(dt_); });
    }
}

void Engine::runInput() {
    input_.released_ = input_.pressed_ = input_.back_ = false;
    std::vector<InputEvent> events;
    events.swap(input_.queue_);
    bool pressedNow = false;
    for (const InputEvent& e : events) {
        switch (e.kind) {
        case InputEvent::Down:
            input_.position_ = e.screen;
            if (input_.held_) release();  // a second down without an up: end the first press
            input_.held_ = true;
            input_.pressed_ = true;
            pressedNow = true;
            press(e.screen);
            break;
        case InputEvent::Move: input_.position_ = e.screen; break;
        case InputEvent::Up:
            input_.position_ = e.screen;
            if (!input_.held_) break;
            input_.held_ = false;
            input_.released_ = true;
            release();
            break;
        case InputEvent::KeyDown: input_.back_ = true; break;
        }
    }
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
            sv->scrollBy(now.y - lastDragCanvas_.y);
            lastDragCanvas_ = now;
        }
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
        }
        // A press on a scroll view's content can also drag it.
        for (SceneObject* p = u; p; p = p->parent().get())
            if (Ref<ScrollView> sv = p->get<ScrollView>()) { draggedScroll_ = sv; break; }
        lastDragCanvas_ = screenToCanvas(screen);
        return;
    }
    ObjectRef hit = pickWorld(screen);
    SceneObject* o = hit.get();
    if (!o) return;
    pressed_ = hit;
    Trace::Fields f;
    f["object"] = o->path();
    trace_.event(time(), frame_, scene_, "press", f);
    std::vector<Ref<Component>> comps = o->components();
    for (const Ref<Component>& r : comps)
        if (Component* c = r.get(); c && c->enabled()) dispatch(*c, "press", [c] { c->onPress(); });
}

void Engine::release() {
    draggedScroll_ = {};
    if (Button* b = pressedButton_.get()) {
        pressedButton_ = {};
        ObjectRef under = pickUI(input_.position_);
        if (under == b->object() && b->reachable()) {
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
    trace_.event(time(), frame_, scene_, "release", f);
    std::vector<Ref<Component>> comps = o->components();
    for (const Ref<Component>& r : comps)
        if (Component* c = r.get(); c && c->enabled()) dispatch(*c, "release", [c] { c->onRelease(); });
}

namespace {
// Canvas-space rectangle of a UI object (rotation ignored).
void uiBox(const SceneObject& o, Vec2& min, Vec2& max) {
    Vec3 p = o.position();
    Vec3 s = o.lossyScale();
    Vec2 size = o.rectSize();
    Vec2 pivot = o.rect()->pivot;
    float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    min = {p.x - pivot.x * w, p.y - pivot.y * h};
    max = {min.x + w, min.y + h};
}
bool inside(Vec2 p, Vec2 min, Vec2 max) { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
}  // namespace

ObjectRef Engine::pickUI(Vec2 screen) const {
    Canvas* cv = canvas();
    if (!cv) return {};
    Vec2 p = screenToCanvas(screen);
    ObjectRef best;
    // Later in drawing order is on top: keep the last hit.
    std::function<void(const SceneObject&, bool)> walk = [&](const SceneObject& o, bool clipped) {
        if (!o.activeSelf() || clipped) return;
        bool clipsChildren = false;
        if (o.isUI()) {
            Vec2 mn, mx;
            uiBox(o, mn, mx);
            bool in = inside(p, mn, mx);
            if (in && groupBlocks(o)) {
                Ref<Button> b = o.button();
                Ref<Image> im = o.image();
                if (b || (im && im->raycastTarget)) best = o.ref();
            }
            clipsChildren = o.get<ScrollView>() && !in;
        }
        for (ObjectRef c : o.children())
            if (SceneObject* x = c.get()) walk(*x, clipsChildren);
    };
    std::vector<Canvas*> canvases;
    for (const Ref<Component>& r : allComponents_)
        if (auto* c = dynamic_cast<Canvas*>(r.get()); c && c->object()->activeInHierarchy()) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->order < b->order; });
    for (Canvas* c : canvases) walk(*c->self(), false);
    return best;
}

ObjectRef Engine::pickWorld(Vec2 screen) const {
    Vec3 w = screenToWorld({screen.x, screen.y, 0});
    ObjectRef best;
    int bestOrder = 0;
    // Highest draw order wins; on a tie the one later in the hierarchy (drawn later) wins.
    forEachObject([&](SceneObject& o) {
        if (o.isUI()) return;
        Ref<BoxTrigger> t = o.trigger();
        if (!t || !t->enabled() || !o.activeInHierarchy() || !t->contains({w.x, w.y})) return;
        int order = o.drawOrder();
        if (!best.isSet() || order >= bestOrder) { best = o.ref(); bestOrder = order; }
    }, false);
    return best;
}

void Engine::endOfFrame() {
    finishDestroy();
    if (pendingScene_.empty()) return;
    std::string next;
    next.swap(pendingScene_);
    if (!sceneExists(next)) {
        contentError("scene \"" + next + "\" does not exist; staying in " + scene_);
        return;
    }
    endScene();
    loadSceneNow(next);
}

void Engine::finishDestroy() {
    if (pendingDestroy_.empty() && pendingComponentDestroy_.empty()) return;
    std::vector<Ref<Component>> comps;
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
        std::unique_ptr<Component> doomed = std::move(slot.component);
        slot.serial = 0;
        freeComponents_.push_back(c->index_);
    }
    for (ObjectRef r : all) {
        SceneObject* o = r.get();
        if (!o) continue;
        for (auto& s : systems_) s->objectDestroyed(r);
        if (SceneObject* p = o->parent_.get()) {
            auto& v = p->children_;
            v.erase(std::remove(v.begin(), v.end(), r), v.end());
        }
    }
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
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](const Delayed& d) { return !d.owner.get(); }),
                   delayed_.end());
    sweepSequences();
    if (!pressed_.get()) pressed_ = {};
}

void Engine::endScene() {
    for (auto& s : systems_) s->sceneEnding();
    for (ObjectRef r : roots_)
        if (SceneObject* o = r.get(); o && !o->kept_) destroyLater(*o);
    finishDestroy();
    pressed_ = {};
    pressedButton_ = {};
    selected_ = {};
}

// ---- scenes -----------------------------------------------------------------------

bool Engine::sceneExists(const std::string& name) const {
    if (!SceneLoader::validName(name)) return false;
    return std::filesystem::exists(SceneLoader::scenePath(options_.contentDir, name));
}

void Engine::changeScene(const std::string& name) { pendingScene_ = name; }

bool Engine::loadSceneNow(const std::string& name) {
    if (!sceneExists(name)) {
        contentError("scene \"" + name + "\" does not exist");
        return false;
    }
    scene_ = name;
    Trace::Fields f;
    f["name"] = name;
    trace_.event(time(), frame_ < 0 ? 0 : frame_, scene_, "scene", f);
    SceneLoader loader(*this);
    return loader.load(name);
}

bool Engine::loadSceneForDump(const std::string& name) {
    if (!sceneExists(name)) return false;
    scene_ = name;
    SceneLoader loader(*this);
    return loader.load(name, false);
}

bool Engine::addScene(const std::string& name) {
    if (!sceneExists(name)) {
        contentError("scene \"" + name + "\" does not exist");
        return false;
    }
    SceneLoader loader(*this);
    return loader.load(name);
}

bool Engine::openUrl(const std::string& url) {
    // The scheme: letters first, then letters, digits, '+', '-' or '.', up to ':'.
    size_t colon = url.find(':');
    std::string scheme;
    bool wellFormed = colon != std::string::npos && colon > 0;
    for (size_t i = 0; wellFormed && i < colon; ++i) {
        char c = url[i];
        bool ok = std::isalpha(static_cast<unsigned char>(c)) ||
                  (i > 0 && (std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'));
        wellFormed = ok;
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (char c : url) wellFormed = wellFormed && static_cast<unsigned char>(c) > 0x20 && c != 0x7f;
    bool allowed = wellFormed && (scheme == "http" || scheme == "https" || scheme == "market");
    Trace::Fields f;
    f["url"] = url;
    f["opened"] = allowed;
    trace_.event(time(), frame_, scene_, "url", f);
    if (!allowed) {
        // The link came from outside: show its control characters, do not send them to a terminal.
        std::string shown;
        for (char c : url) {
            unsigned char u = static_cast<unsigned char>(c);
            if (u < 0x20 || u == 0x7f) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\x%02x", u);
                shown += esc;
            } else {
                shown += c;
            }
        }
        log("refused to open a link that is not http, https or market: " + shown);
        return false;
    }
    if (urlOpener_) return urlOpener_->open(url);
    return true;
}

void Engine::requestQuit() {
    if (!quit_) trace_.event(time(), frame_, scene_, "quit", Trace::Fields::object());
    quit_ = true;
}

// ---- display ------------------------------------------------------------------------

void Engine::setScreenSize(int w, int h) {
    screenW_ = std::max(1, w);
    screenH_ = std::max(1, h);
    if (Canvas* c = canvas()) c->layout();
}

Camera* Engine::mainCamera() const {
    Camera* first = nullptr;
    for (const Ref<Component>& r : allComponents_) {
        auto* c = dynamic_cast<Camera*>(r.get());
        if (!c || !c->object()->activeInHierarchy()) continue;
        if (c->object()->name() == "Main Camera") return c;
        if (!first) first = c;
    }
    return first;
}

Canvas* Engine::canvas() const {
    for (const Ref<Component>& r : allComponents_)
        if (auto* c = dynamic_cast<Canvas*>(r.get()); c && c->object()->activeInHierarchy()) return c;
    return nullptr;
}

Vec3 Engine::screenToWorld(Vec3 screen) const {
    Vec3 cam{0, 0, -10};
    float size = 5;
    if (Camera* c = mainCamera()) { cam = c->object()->position(); size = c->orthographicSize; }
    float perPixel = 2 * size / static_cast<float>(screenH_);
    return {cam.x + (screen.x - screenW_ * 0.5f) * perPixel, cam.y + (screen.y - screenH_ * 0.5f) * perPixel,
            cam.z + screen.z};
}

Vec2 Engine::worldToScreen(Vec3 world) const {
    Vec3 cam{0, 0, -10};
    float size = 5;
    if (Camera* c = mainCamera()) { cam = c->object()->position(); size = c->orthographicSize; }
    float perUnit = static_cast<float>(screenH_) / (2 * size);
    return {screenW_ * 0.5f + (world.x - cam.x) * perUnit, screenH_ * 0.5f + (world.y - cam.y) * perUnit};
}

Vec2 Engine::canvasToScreen(Vec2 p) const {
    Canvas* c = canvas();
    float s = c ? c->scale() : 1;
    return {screenW_ * 0.5f + p.x * s, screenH_ * 0.5f + p.y * s};
}

Vec2 Engine::screenToCanvas(Vec2 p) const {
    Canvas* c = canvas();
    float s = c ? c->scale() : 1;
    return {(p.x - screenW_ * 0.5f) / s, (p.y - screenH_ * 0.5f) / s};
}

Vec2 Engine::screenPositionOf(const SceneObject& o) const {
    if (o.isUI()) {
        Vec2 mn, mx;
        uiBox(o, mn, mx);
        return canvasToScreen({(mn.x + mx.x) * 0.5f, (mn.y + mx.y) * 0.5f});
    }
    if (Ref<BoxTrigger> t = o.trigger()) {
        Vec2 mn, mx;
        t->box(mn, mx);
        return worldToScreen({(mn.x + mx.x) * 0.5f, (mn.y + mx.y) * 0.5f, 0});
    }
    return worldToScreen(o.position());
}

// ---- messages ----------------------------------------------------------------------

std::string Engine::currentContext() const {
    if (context_.empty()) return {};
    const Component* c = context_.back();
    return c->object()->path() + " (" + c->className() + ")";
}

void Engine::log(const std::string& text) {
    Trace::Fields f;
    f["text"] = text;
    trace_.event(time(), frame_ < 0 ? 0 : frame_, scene_, "log", f);
    if (logSink_) logSink_(text);
}

void Engine::contentError(const std::string& text) {
    std::string who = currentContext();
    std::string line = "content error: " + (who.empty() ? "" : who + ": ") + text;
    if (!reported_.insert(line).second) return;
    Trace::Fields f;
    f["text"] = line;
    f["level"] = "content-error";
    trace_.event(time(), frame_ < 0 ? 0 : frame_, scene_, "log", f);
    if (logSink_) logSink_(line);
    else std::cerr << line << '\n';
}

}  // namespace yt
