// The engine's frame, its scenes and its messages. The rest of the engine is
// split by idea: engine_objects.cpp (objects, components, lookup and
// destruction), engine_sequences.cpp (sequences and delayed calls),
// engine_input.cpp (the pointer: presses, drags, releases, clicks) and
// engine_view.cpp (the camera, the canvas and the screen).
#include "platform/engine.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "platform/contacts.h"
#include "platform/display.h"
#include "platform/parental_gate.h"
#include "platform/scene_loader.h"
#include "platform/ui.h"
#include "platform/url_opener.h"

namespace yt {

namespace {
// The engine that references resolve through. The newest one constructed takes this place; while
// it is null, every lookup below gives null.
Engine* g_current = nullptr;
}  // namespace

namespace detail {
SceneObject* resolveObject(uint32_t index, uint64_t serial) {
    return g_current ? g_current->resolveObject(index, serial) : nullptr;
}
Component* resolveComponent(uint32_t index, uint64_t serial) {
    return g_current ? g_current->resolveComponent(index, serial) : nullptr;
}
// Called for a use of a reference that resolves to nothing. Serial 0 means it was never set; its
// index may then name the spot a scene file left empty, as LoadContext::emptySite() hands out, and
// that spot makes the best message. Any other serial belonged to something since destroyed, so the
// last known path is looked up instead.
void reportMissing(const char* what, uint32_t index, uint64_t serial, const std::type_info* type) {
    if (!g_current) return;
    std::string site = serial == 0 ? g_current->emptyReference(index) : std::string{};
    if (!site.empty()) {
        g_current->contentError(std::string("an empty ") + what + " reference (" + site + "); the call was skipped");
        return;
    }
    std::string article = std::string_view(what) == "object" ? "an " : "a ";
    std::string target =
        serial == 0 ? article + what + " reference that was never set" : std::string("a destroyed ") + what;
    bool object = std::string_view(what) == "object";
    std::string last = object ? g_current->lastKnownPath(index, serial) : g_current->lastKnownComponent(index, serial);
    // Without a last path, the kind of component it wanted says what is missing.
    if (last.empty() && type) {
        const ClassInfo* info = Registry::instance().findType(*type);
        last = info ? info->name : Registry::readableName(*type);
    }
    if (!last.empty()) target += " (" + last + ")";
    g_current->contentError(target + "; the call was skipped");
}

SceneObject* scratchObject() {
    static SceneObject scratch(nullptr, "(missing)");
    return &scratch;
}
}  // namespace detail

ObjectRef::ObjectRef(const SceneObject* o) {
    if (o) {
        index = o->ref().index;
        serial = o->ref().serial;
    }
}

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      screenW_(options_.screenWidth),
      screenH_(options_.screenHeight),
      random_(options_.seed) {
    g_current = this;
    // Set before the load below, so that problems found in settings.json are reported too. No log
    // sink can be set this early: errors raised during construction go to the trace and stderr.
    settings_.setReporter([this](const std::string& s) { contentError(s); });
    std::string settingsError;
    if (!options_.contentDir.empty() && !settings_.load(options_.contentDir + "/settings.json", true, settingsError))
        contentError(settingsError);
    assets_ = std::make_unique<Assets>(*this, options_.contentDir);
    std::string textsError;
    if (!options_.contentDir.empty() && !texts_.load(options_.contentDir + "/texts.json", textsError))
        contentError(textsError);
    contacts_ = std::make_unique<ContactSystem>(*this);
}

Engine::~Engine() {
    // Sequences first: their frames may hold references that resolve through us.
    for (auto& r : running_)
        if (r->handle) r->handle.destroy();
    running_.clear();
    systems_.clear();
    // Cleared after the systems are gone, so their destructors can still resolve references;
    // objects and components go after this body, when lookups give null. The test leaves a newer
    // engine in place.
    if (g_current == this) g_current = nullptr;
}

Engine* Engine::current() { return g_current; }

// ---- the frame ---------------------------------------------------------------------

void Engine::dispatch(Component& c, const char* what, const std::function<void()>& fn) {
    // A stack, because one call can set off another: when the inner one returns, messages name the
    // outer component again. The catch reports before the pop, so that its message still carries
    // this component.
    context_.push_back(&c);
    try {
        fn();
    } catch (const std::exception& e) {
        contentError(std::string(what) + " of " + c.className() + " on " + c.object()->path() + " failed: " + e.what());
    }
    context_.pop_back();
}

void Engine::frame(Ticks dt) {
    // frame_ starts at -1, so the first frame becomes number 0 at time 0 whatever step the caller
    // passed.
    if (frame_ < 0) dt = 0;
    ++frame_;
    now_ += dt;
    unscaledDt_ = static_cast<float>(ticksToSeconds(dt));
    // The time scale touches only dt_, not now_: at scale 0.5 a step of 0.1 s gives dt_ 0.05,
    // unscaledDt_ 0.1, and the clock moves on by 0.1.
    dt_ = unscaledDt_ * timeScale_;
    lessMotion_ = settings_.get(setting::reducedMotion);
    if (Canvas* c = canvas()) c->layout();

    runStarts();
    runInput();
    runFrameCalls();
    runDue();
    // By index with the size read again each time: a step may create a system through system<S>(),
    // which can move the vector's storage. The new one is then stepped in this same frame.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->step(dt_, unscaledDt_);
    // Those that appear while clips play (an object a clip shows) wait for the next frame.
    for (const Ref<Component>& r : std::vector<Ref<Component>>(animated_)) {
        Component* c = r.get();
        if (!c || !c->enabled() || !c->object()->activeInHierarchy()) continue;
        if (c->kind() == ComponentKind::StateMachine) static_cast<StateMachine*>(c)->step(dt_);
        else static_cast<ClipAnimation*>(c)->step(dt_);
    }
    contacts_->step();
    // Walks the live list, not a copy, so a particle step must not create or destroy components of
    // this kind directly.
    for (const Ref<Component>& r : componentsOf(ComponentKind::ParticleEffect))
        if (auto* p = static_cast<ParticleEffect*>(r.get()))
            if (p->object()->activeInHierarchy()) p->step(dt_);
    endOfFrame();
    endFocusFrame();
}

void Engine::runStarts() {
    std::vector<Ref<Component>> pending;
    // Emptied by the swap first: whatever is queued while these start lands in the fresh list and
    // waits for the next frame.
    pending.swap(pendingStarts_);
    for (const Ref<Component>& r : pending) {
        Component* c = r.get();
        if (!c || c->started_) continue;
        if (!c->enabled() || !c->object()->activeInHierarchy()) {
            continue;  // comes back through componentEnabled / objectActivated
        }
        // Marked before the call, so onStart runs at most once, even if it throws; a component
        // whose start-up failed still gets its frame calls.
        c->started_ = true;
        dispatch(*c, "start-up", [c] { c->onStart(); });
    }
}

void Engine::runFrameCalls() {
    // Only those with a call of their own: the empty one of the rest does nothing.
    std::vector<Ref<Component>> all = framed_;
    // Each reference is resolved again just before its call, since an earlier call in this pass
    // may have switched off or hidden a later component. The started_ test keeps onFrame from
    // coming before onStart.
    for (const Ref<Component>& r : all) {
        Component* c = r.get();
        if (!c || !c->started_ || !c->enabled()) continue;
        SceneObject* o = c->object().get();
        if (!o || !o->activeInHierarchy()) continue;
        dispatch(*c, "frame", [c, this] { c->onFrame(dt_); });
    }
}

void Engine::endOfFrame() {
    finishDestroy();
    // While the gate says no, the name stays pending and is asked about again next frame.
    if (pendingScene_.empty() || (sceneGate_ && !sceneGate_(pendingScene_))) return;
    std::string next;
    // Taken out before anything loads, so a changeScene made by the new scene's creation calls is
    // kept for the next frame and not wiped.
    next.swap(pendingScene_);
    if (!sceneExists(next)) {
        contentError("scene \"" + next + "\" does not exist; staying in " + scene_);
        return;
    }
    endScene();
    loadSceneNow(next);
}

// Systems hear of the end while the scene's objects still exist. Roots marked kept_ stay; the
// others are destroyed here at once, so the next scene loads without them.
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
    // Checked first, so that a name breaking the rules is never made into a path.
    if (!SceneLoader::validName(name)) return false;
    return std::filesystem::exists(SceneLoader::scenePath(options_.contentDir, name));
}

// Only notes the name: a later request before the change replaces it, and an empty name cancels
// it.
void Engine::changeScene(const std::string& name) { pendingScene_ = name; }

bool Engine::loadSceneNow(const std::string& name) {
    if (!sceneExists(name)) {
        contentError("scene \"" + name + "\" does not exist");
        return false;
    }
    // Set before the trace event, which then carries the new scene's name. The old scene's objects
    // are not removed here; endOfFrame calls endScene first for that.
    scene_ = name;
    Trace::Fields f;
    f["name"] = name;
    traceEvent("scene", f);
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
    // scene_ is left alone, so trace events keep the name of the current scene.
    SceneLoader loader(*this);
    return loader.load(name);
}

void Engine::keepSetting(const std::string& key, const std::string& value) {
    settings_.set(key, value);
    if (keeper_) keeper_(key, value);
}

void Engine::setLanguage(const std::string& code) {
    if (!isLanguage(code) || code == language_) return;
    // The old language is needed to tell which labels still show their plain translation. Going
    // from "en" to "de", a label still reading as its English text is translated, while one the
    // game has set to "3" stays "3".
    std::string was = language_;
    language_ = code;
    // A label the game has written since (a count, a name) keeps what it says.
    for (const Ref<Component>& r : allComponents_)
        if (auto* t = dynamic_cast<TextLabel*>(r.get());
            t && !t->english.empty() && t->text == texts_.get(was, t->english))
            t->text = text(t->english);
}

void Engine::applyLanguageSetting() { setLanguage(chooseLanguage(settings_.get(setting::language), systemLanguages_)); }

std::string Engine::voiceClip(const std::string& clip) const {
    if (language_ == "en") return clip;
    std::string own = language_ + "/" + clip;
    return assets_->hasSound(own) ? own : clip;
}

bool Engine::openUrl(const std::string& url) {
    // Refused links stop here and never reach the gate. False therefore means either refused or
    // waiting for a grown-up; the gate opens the link later through openUrlNow.
    if (!admitLink(*this, url)) return false;
    if (settings_.get(setting::parentalGate)) {
        system<ParentalGate>().ask(url);
        return false;
    }
    return openUrlNow(url);
}

bool Engine::openUrlNow(const std::string& url) {
    Trace::Fields f;
    f["url"] = url;
    // Records that the link was let through, before the opener is asked; the opener's own answer
    // is only in the return value.
    f["opened"] = true;
    traceEvent("url", f);
    if (urlOpener_) return urlOpener_->open(url);
    return true;
}

void Engine::requestQuit() {
    if (!quit_) traceEvent("quit");
    quit_ = true;
}

// ---- messages ----------------------------------------------------------------------

std::string Engine::currentContext() const {
    if (context_.empty()) return {};
    const Component* c = context_.back();
    return c->object()->path() + " (" + c->className() + ")";
}

void Engine::traceEvent(const char* ev, const Trace::Fields& fields) {
    trace_.event(time(), std::max<int64_t>(frame_, 0), scene_, ev, fields);
}

void Engine::log(const std::string& text) {
    Trace::Fields f;
    f["text"] = text;
    traceEvent("log", f);
    if (logSink_) logSink_(text);
}

void Engine::contentError(const std::string& text) {
    std::string who = currentContext();
    std::string line = "content error: " + (who.empty() ? "" : who + ": ") + text;
    // A component from a scene file: the file to mend.
    if (!context_.empty() && context_.back()->origin_ < sceneFiles_.size() && context_.back()->origin_ > 0)
        line += " (in " + sceneFiles_[context_.back()->origin_] + ")";
    // The whole line is compared, path and file included: the same mistake on two objects gives
    // two reports, but one repeated every frame gives one.
    if (!reported_.insert(line).second) return;
    Trace::Fields f;
    f["text"] = line;
    f["level"] = "content-error";
    traceEvent("log", f);
    if (logSink_) logSink_(line);
    else std::cerr << line << '\n';
}

}  // namespace yt
