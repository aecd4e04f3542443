// The engine: owns the scene objects and components, runs the frame loop,
// delivers input and trigger contacts, runs sequences and delayed calls, and
// changes scenes. One engine exists at a time (Engine::current()).
//
// One frame, in this order:
//  1. start-up calls of components that have not started yet
//  2. queued input: press, release, button clicks; then drag for the held object
//  3. every-frame calls
//  4. sequences and delayed calls whose time has come (due time, then start order)
//  5. systems (tweens and the like), then state machines and clips
//  6. trigger contacts of boxes that started to overlap
//  7. particles and sound bookkeeping
//  8. end of frame: destroyed objects go, then a pending scene change happens
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/clock.h"
#include "platform/component.h"
#include "platform/input.h"
#include "platform/language.h"
#include "platform/random.h"
#include "platform/scene_object.h"
#include "platform/sequence.h"
#include "platform/settings.h"
#include "platform/trace.h"

namespace yt {

class Camera;
class Canvas;
class Button;
class ScrollView;
class ContactSystem;

// Something the engine steps once a frame beside the components (tweens,
// HTTP polling, the ad network). Systems are owned by the engine.
class System {
public:
    virtual ~System() = default;
    virtual void step(float dt, float unscaledDt) = 0;
    virtual void objectDestroyed(ObjectRef) {}
    virtual void sceneEnding() {}
};

// What opens links on this device; headless runs only record them.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const std::string& url) = 0;
};

// What plays sound on a real device; headless runs have none.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void play(uint64_t sourceId, const std::string& clip, bool loop, float volume) = 0;
    virtual void stop(uint64_t sourceId) = 0;
    virtual void setVolume(uint64_t sourceId, float volume) = 0;
};

struct EngineOptions {
    std::string contentDir;
    uint32_t seed = 1;
    int screenWidth = 1920;
    int screenHeight = 1080;
    // Everything random comes from the seed. A game played in a window or a
    // browser without a seed asked for says false: its grown-ups' gate then
    // draws its digits from the system's randomness, different at each launch.
    bool repeatable = true;
};

class Engine {
public:
    // A press on something that takes presses counts within a box at least
    // this wide and high around its trigger (world units: about 7 mm on a
    // phone held sideways), the nearest box first where such boxes overlap;
    // with the "tapToPlay" setting, also anywhere within kTapReach of it.
    static constexpr float kPressSize = 1.6f, kTapReach = 2.0f;

    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();

    // ---- frame loop ----
    void frame(Ticks dt);  // the first frame should pass 0
    int64_t frameCount() const { return frame_; }
    Ticks now() const { return now_; }
    double time() const { return ticksToSeconds(now_); }
    float deltaTime() const { return dt_; }
    float unscaledDeltaTime() const { return unscaledDt_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s; }
    bool quitRequested() const { return quit_; }
    void requestQuit();

    // ---- scenes ----
    bool loadSceneNow(const std::string& name);      // used by the runner at start
    bool loadSceneForDump(const std::string& name);  // objects and fields only: no creation calls
    void changeScene(const std::string& name);       // takes effect at the end of the frame
    const std::string& sceneName() const { return scene_; }
    bool sceneExists(const std::string& name) const;
    // Load a scene file's objects without ending the current scene (boot objects).
    bool addScene(const std::string& name);

    // ---- objects ----
    SceneObject& createObject(const std::string& name, ObjectRef parent = {});
    const std::vector<ObjectRef>& roots() const { return roots_; }
    // Lookups walk the hierarchy depth first, roots in creation order; they
    // see active objects only unless told otherwise.
    ObjectRef find(const std::string& name, bool includeInactive = false) const;
    ObjectRef findPath(const std::string& path) const;  // "A/B/C", hidden objects too
    ObjectRef findWithTag(const std::string& tag) const;
    std::vector<ObjectRef> findAllWithTag(const std::string& tag) const;
    template <class T>
    Ref<T> findComponent(bool includeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> findComponents(bool includeInactive = false) const;
    void forEachObject(const std::function<void(SceneObject&)>& fn, bool includeInactive = true) const;
    // The object behind a target of the runner's scripts: a path, a name or tag:NAME.
    ObjectRef resolveTarget(const std::string& target) const;

    // ---- display and input ----
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }
    void setScreenSize(int w, int h);
    Camera* mainCamera() const;
    Canvas* canvas() const;                 // the first active canvas
    Vec3 screenToWorld(Vec3 screen) const;  // screen: pixels, origin bottom left; z: depth
    Vec2 worldToScreen(Vec3 world) const;
    Vec2 canvasToScreen(Vec2 canvasPoint) const;
    Vec2 screenToCanvas(Vec2 screen) const;
    // Screen position of an object (its box, rectangle or position).
    Vec2 screenPositionOf(const SceneObject& o) const;
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    Ref<Button> selectedControl() const { return selected_; }
    // The highlight ring of the keys and the switch (engine_focus.cpp): what a
    // child may press now, the ready thing first (the trigger switched on
    // last), then the other things that take presses, then the buttons (the
    // more-games strip's last); none
    // hidden, switched off, off the screen or under other UI (the banner, a
    // panel). `focused` is unset until a key is used or "switchScan" is on.
    std::vector<ObjectRef> focusable() const;
    ObjectRef focused() const { return focus_; }
    ObjectRef readyThing() const;               // the thing that takes presses made ready last; unset: none
    bool focusBox(Vec2& min, Vec2& max) const;  // the focused thing's box, screen pixels; false: none

    // ---- services ----
    Random& random() { return random_; }
    uint32_t seed() const { return options_.seed; }
    bool repeatable() const { return options_.repeatable; }
    Assets& assets() { return *assets_; }
    // content/settings.json, then whatever the runner sets over it.
    Settings& settings() { return settings_; }
    // The "reducedMotion" setting, read once a frame: no looping wiggles and
    // sways (clips hold their first frame, looping move, scale and rotate
    // tweens do not run), gentler bursts, shorter moves.
    bool lessMotion() const { return lessMotion_; }
    // A grown-up's choice (the grown-ups' corner): set now, and kept for the
    // next launch where the runner gave a keeper (never in plain headless runs).
    void keepSetting(const std::string& key, const std::string& value);
    void setKeeper(std::function<void(const std::string&, const std::string&)> k) { keeper_ = std::move(k); }
    // The language grown-ups read and the voice speaks (platform/language.h):
    // "en" until the runner chooses one. Setting it translates the texts shown.
    const std::string& language() const { return language_; }
    void setLanguage(const std::string& code);
    // The system's preferred locales, which "auto" follows (none in headless runs: English).
    void setSystemLanguages(std::vector<std::string> locales) { systemLanguages_ = std::move(locales); }
    void applyLanguageSetting();  // the language the setting and the system choose
    // `english` as grown-ups read it in the language (content/texts.json).
    const std::string& text(const std::string& english) const { return texts_.get(language_, english); }
    // The clip a source of `clip` plays: the language's own voice ("de/well_done")
    // where sounds.json has one, else `clip` itself.
    std::string voiceClip(const std::string& clip) const;
    Trace& trace() { return trace_; }
    // Writes one trace event now: the time, the frame (0 before the first)
    // and the scene, then `fields` (docs/trace.md lists the events).
    void traceEvent(const char* ev, const Trace::Fields& fields = {});
    void log(const std::string& text);  // a debug line of the game
    // Where log lines and content errors go besides the trace (stderr by default).
    void setLogSink(std::function<void(const std::string&)> sink) { logSink_ = std::move(sink); }
    // A content error: logged once per distinct text, with who asked.
    void contentError(const std::string& text);
    std::string currentContext() const;  // path and class of the component now running
    const Component* running() const { return context_.empty() ? nullptr : context_.back(); }
    const std::string& contentDir() const { return options_.contentDir; }
    AudioOutput* audioOutput() const { return audio_; }
    void setAudioOutput(AudioOutput* a) { audio_ = a; }
    template <class S>
    S& system();  // created on first use
    ContactSystem& contacts() { return *contacts_; }
    // Opens a link with the device's opener. Only http, https and market links
    // are opened; any other scheme is refused with a log line. With the setting
    // "parentalGate" on (the default) the link waits behind the grown-ups' gate
    // and opens only once a grown-up has passed it. Traced as "url" when it
    // opens or is refused. True when it was handed to the opener now.
    bool openUrl(const std::string& url);
    void setUrlOpener(UrlOpener* o) { urlOpener_ = o; }
    // A front end whose content arrives over the network (the browser's)
    // holds a scene change until that scene's files are there: the current
    // scene, with its loading panel, goes on meanwhile. None: at once.
    void setSceneGate(std::function<bool(const std::string& scene)> ready) { sceneGate_ = std::move(ready); }

    // ---- internals used by components and objects ----
    SceneObject* resolveObject(uint32_t index, uint64_t serial) const;
    Component* resolveComponent(uint32_t index, uint64_t serial) const;
    Ref<Component> attach(SceneObject& o, std::unique_ptr<Component> c, const ClassInfo* info);
    void startSequence(Component& owner, const std::string& name, Sequence seq);
    void schedule(Sequence::Handle h, Ticks after);
    void scheduleUntil(Sequence::Handle h, std::function<bool()> done);
    void invoke(Component& owner, const std::string& method, float seconds);
    void destroyLater(SceneObject& o);
    void destroyLater(Component& c);
    void objectActivated(SceneObject& o);  // creation and start-up of newly shown objects
    void componentEnabled(Component& c);
    std::string lastKnownPath(uint32_t index, uint64_t serial) const;
    // Where a scene file left a reference empty ("scenes/A.json: object 'M',
    // component 'X', field \"item\""), by the index such a reference carries.
    uint32_t noteEmptyReference(const std::string& where);
    // The scene files components were loaded from, by index (0: none).
    uint32_t noteSceneFile(const std::string& file);
    std::string emptyReference(uint32_t index) const;
    std::string lastKnownComponent(uint32_t index, uint64_t serial) const;  // "path (Class)"
    bool loading() const { return loading_; }
    void dispatch(Component& c, const char* what, const std::function<void()>& fn);
    const std::vector<Ref<Component>>& allComponents() const { return allComponents_; }
    // The live components of one kind, in creation order as allComponents(),
    // switched-off ones and those of hidden objects too.
    const std::vector<Ref<Component>>& componentsOf(ComponentKind k) const { return byKind_[static_cast<size_t>(k)]; }
    // What is alive now, for checks that nothing piles up across scenes.
    size_t liveObjects() const { return objects_.size() - 1 - freeObjects_.size(); }
    size_t liveComponents() const { return components_.size() - 1 - freeComponents_.size(); }
    size_t runningSequences() const { return running_.size(); }
    size_t pendingDelayedCalls() const { return delayed_.size(); }

private:
    friend class SceneLoader;
    friend class ParentalGate;
    bool openUrlNow(const std::string& url);  // past the gate
    struct ObjectSlot {
        std::unique_ptr<SceneObject> object;
        uint64_t serial = 0;
        std::string lastPath;  // kept after destruction, for messages
    };
    struct ComponentSlot {
        std::unique_ptr<Component> component;
        uint64_t serial = 0;
        std::string lastPath;  // kept after destruction, for messages
    };
    struct Running {
        Sequence::Handle handle;
        Ref<Component> owner;
        uint64_t order;
        std::string name;
        Ticks due = 0;
        int64_t minFrame = 0;
        std::function<bool()> until;
        bool waiting = false;  // scheduled, not yet resumed
        bool finished = false;
    };
    struct Delayed {
        Ref<Component> owner;
        std::string method;
        Ticks due;
        uint64_t order;
        int64_t minFrame;
    };

    void runStarts();
    void runInput();
    void runFrameCalls();
    void runDue();
    void resume(Running& r);
    void endOfFrame();
    void finishDestroy();
    void endScene();
    void createComponents(SceneObject& o);
    void collectHierarchy(ObjectRef r, std::vector<ObjectRef>& out, bool includeInactive) const;
    void press(Vec2 screen);
    void pressWorld(ObjectRef hit);
    void release();
    void runFocus(const std::vector<Key>& keys, bool tapped);
    void followFocus();
    bool somethingOnItsWay() const;
    void endFocusFrame();
    void moveFocus(ObjectRef to, const char* action);
    void chooseFocused();
    void sweepSequences();
    ObjectRef pickUI(Vec2 screen) const;
    ObjectRef pickWorld(Vec2 screen, bool takersOnly = false) const;  // takersOnly: only what takes presses
    ObjectRef pickNear(Vec3 world) const;

    EngineOptions options_;
    std::vector<ObjectSlot> objects_{1};
    std::vector<uint32_t> freeObjects_;
    std::vector<ComponentSlot> components_{1};
    std::vector<uint32_t> freeComponents_;
    std::vector<ObjectRef> roots_;
    std::vector<Ref<Component>> allComponents_;                                      // creation order
    std::vector<Ref<Component>> byKind_[static_cast<size_t>(ComponentKind::Count)];  // each in creation order
    std::vector<Ref<Component>> animated_;  // state machines and clips together, in creation order
    std::vector<Ref<Component>> framed_;    // those with an every-frame call of their own, in creation order
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<ObjectRef> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    std::vector<std::unique_ptr<Running>> running_;
    std::vector<Delayed> delayed_;
    uint64_t nextOrder_ = 1;

    int64_t frame_ = -1;
    Ticks now_ = 0;
    float dt_ = 0, unscaledDt_ = 0, timeScale_ = 1;
    bool quit_ = false;
    bool loading_ = false;
    std::string scene_;
    std::string pendingScene_;
    int screenW_, screenH_;

    Input input_;
    ObjectRef pressed_;  // world object holding the pointer
    Ref<Button> pressedButton_;
    Ref<Button> selected_;
    Ref<ScrollView> draggedScroll_;
    Vec2 lastDragCanvas_{};
    bool lessMotion_ = false;
    uint64_t readyCount_ = 0;  // box triggers switched on so far
    ObjectRef focus_;
    bool focusOn_ = false;  // a key other than back has been pressed
    std::vector<ObjectRef> focusList_;
    Ticks focusMovedAt_ = 0;
    bool keyRelease_ = false;  // a key's choice lifts next frame, as a tap does
    bool swallowUp_ = false;   // with one switch a tap on nothing chooses: its lift is no release
    std::function<void(const std::string&)> logSink_;
    std::function<bool(const std::string&)> sceneGate_;

    Random random_;
    std::unique_ptr<Assets> assets_;
    Trace trace_;
    Settings settings_;
    std::string language_ = "en";
    std::vector<std::string> systemLanguages_;
    std::function<void(const std::string&, const std::string&)> keeper_;
    Texts texts_;
    AudioOutput* audio_ = nullptr;
    UrlOpener* urlOpener_ = nullptr;
    std::set<std::string> reported_;
    std::vector<std::string> emptyReferences_{""};  // index 0: a reference no file set
    std::vector<std::string> sceneFiles_{""};
    std::map<std::string, uint32_t> emptyReferenceIndex_;
    std::vector<const Component*> context_;
    std::vector<std::unique_ptr<System>> systems_;
    std::map<const void*, System*> systemByType_;
    std::unique_ptr<ContactSystem> contacts_;
};

// The running engine's traceEvent; nothing without an engine.
inline void traceNow(const char* ev, const Trace::Fields& fields) {
    if (Engine* e = Engine::current()) e->traceEvent(ev, fields);
}

template <class T>
Ref<T> Engine::findComponent(bool includeInactive) const {
    auto all = findComponents<T>(includeInactive);
    return all.empty() ? Ref<T>{} : all.front();
}

template <class T>
std::vector<Ref<T>> Engine::findComponents(bool includeInactive) const {
    std::vector<Ref<T>> out;
    forEachObject(
        [&](SceneObject& o) {
            for (const Ref<Component>& r : o.components())
                if (Component* c = r.get())
                    if (T* t = dynamic_cast<T*>(c)) out.emplace_back(t);
        },
        includeInactive);
    return out;
}

template <class S>
S& Engine::system() {
    static const char key = 0;
    auto it = systemByType_.find(&key);
    if (it != systemByType_.end()) return *static_cast<S*>(it->second);
    auto s = std::make_unique<S>(*this);
    S* raw = s.get();
    systems_.push_back(std::move(s));
    systemByType_[&key] = raw;
    return *raw;
}

template <class T>
Ref<T> SceneObject::add() {
    if (!engine_) return {};
    const ClassInfo* info = Registry::instance().findType(typeid(T));
    Ref<Component> r = engine_->attach(*this, std::make_unique<T>(), info);
    return Ref<T>(static_cast<T*>(r.get()));
}

}  // namespace yt
