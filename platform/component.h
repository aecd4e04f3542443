// Components: the game's classes attached to scene objects, and the class
// registry that lets scene files create them by name, set their fields by name
// and let buttons, delayed calls and other components call their methods by
// name.
//
// Lifecycle, as the engine drives it:
//  - creation (onCreate): once, when the object is first active in the scene:
//    for a scene file, every component of every active object in file order,
//    before any start-up; for a hidden object, when it is first shown.
//  - start-up (onStart): once, at the beginning of the first frame in which the
//    component is enabled and its object active.
//  - every frame (onFrame): enabled components of active objects.
//  - press / drag / release: enabled components of the pressed object.
//  - trigger contact (onContact): every component of both objects, enabled or
//    not (a switched-off component still hears contacts).
// A switched-off component also keeps its running sequences and delayed calls;
// they end when its object is destroyed or its scene ends.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/ids.h"
#include "platform/math.h"

namespace yt {

class Engine;
class SceneObject;
class Sequence;
struct ClassInfo;
struct LoadContext;

// The engine's own kinds of component that the frame, the painter and the
// shortcuts of SceneObject look for: found once, as a component is attached.
enum class ComponentKind : uint8_t {
    Other, StateMachine, ClipAnimation, ParticleEffect, BoxTrigger, Camera, Canvas, SpriteDisplay, Image, AudioSource,
    Count
};

// The argument of a call by name: none, text, whole number, real number or object.
using Arg = std::variant<std::monostate, std::string, int, float, ObjectRef>;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual void onCreate() {}
    virtual void onStart() {}
    virtual void onFrame(float /*dt*/) {}
    virtual void onPress() {}
    virtual void onDrag() {}
    virtual void onRelease() {}
    virtual void onContact(SceneObject& /*other*/) {}
    // Something a child presses (a draggable, a tapped tool): the engine's
    // press test grows its box to a fingertip's size (Engine::kPressSize).
    virtual bool takesPresses() const { return false; }

    ObjectRef object() const { return object_; }
    SceneObject* self() const { return object_.operator->(); }
    bool attached() const { return serial_ != 0; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    const ClassInfo& classInfo() const;
    const std::string& className() const;

    // Sequences: each start is a fresh instance; its first step runs at once.
    void startSequence(const std::string& name, Sequence seq);
    bool startSequence(const std::string& methodName);  // by registered name
    // Delayed call of a registered method after `seconds` of game time.
    void invoke(const std::string& methodName, float seconds);
    // Call a registered method by name; false (and a content error) if missing.
    bool call(const std::string& methodName, const Arg& arg = {});
    bool hasMethod(const std::string& methodName) const;

    uint32_t index() const { return index_; }
    uint64_t serial() const { return serial_; }
    ComponentKind kind() const { return kind_; }

private:
    friend class Engine;
    friend class SceneLoader;
    ObjectRef object_;
    uint32_t index_ = 0;
    uint64_t serial_ = 0;
    uint32_t origin_ = 0;  // the scene file it was loaded from (Engine::sceneFile), 0 if made by code
    const ClassInfo* info_ = nullptr;
    ComponentKind kind_ = ComponentKind::Other;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
};

template <class T>
Ref<T>::Ref(T* c) : index(c ? c->index() : 0), serial(c ? c->serial() : 0) {}

// ---- class registry -------------------------------------------------------

struct FieldInfo {
    std::string name;
    std::string expected;  // for messages: "bool", "object path", "list of sprite names", ...
    // Sets the field from a scene file value; returns an error text or "".
    std::function<std::string(Component&, const nlohmann::json&, LoadContext&)> set;
    // The field's value as a scene file would give it, for scene dumps.
    std::function<nlohmann::ordered_json(const Component&)> get;
    bool reference = false;  // names objects or components (or a list of them) by path
};

template <class M> struct IsReference : std::false_type {};
template <> struct IsReference<ObjectRef> : std::true_type {};
template <class T> struct IsReference<Ref<T>> : std::true_type {};
template <class T> struct IsReference<std::vector<T>> : IsReference<T> {};

enum class ArgKind { None, Text, Int, Float, Object };

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    bool sequence = false;
    // Runs the method; a sequence method is started on the component.
    std::function<void(Component&, const Arg&)> run;
};

struct ClassInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> make;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    bool frameCalls = true;  // false when the class keeps the empty every-frame call

    const FieldInfo* field(std::string_view n) const;
    // The first method of that name whose argument fits `arg` (or any, if none fits).
    const MethodInfo* method(std::string_view n, const Arg* arg = nullptr) const;
};

class Registry {
public:
    static Registry& instance();
    const ClassInfo* find(std::string_view name) const;
    const ClassInfo* findType(const std::type_info& type) const;
    ClassInfo& add(std::string name, const std::type_info& type);
    static std::string readableName(const std::type_info& type);  // the C++ name, demangled

private:
    std::vector<std::unique_ptr<ClassInfo>> classes_;
    std::vector<std::pair<const std::type_info*, ClassInfo*>> byType_;
};

// Field codecs: how a scene file value becomes a C++ field (read), and back (write).
template <class T, class = void>
struct FieldCodec;  // specialised in content.h

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class M, class C>
    ClassBuilder& field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.expected = FieldCodec<M>::expected();
        f.set = [member](Component& c, const nlohmann::json& v, LoadContext& ctx) {
            return FieldCodec<M>::read(static_cast<T&>(c).*member, v, ctx);
        };
        f.get = [member](const Component& c) { return FieldCodec<M>::write(static_cast<const T&>(c).*member); };
        f.reference = IsReference<M>::value;
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class R, class C, class... A>
    ClassBuilder& method(std::string name, R (C::*fn)(A...)) {
        static_assert(std::is_base_of_v<C, T>);
        static_assert(sizeof...(A) <= 1, "methods called by name take at most one argument");
        MethodInfo m;
        m.name = name;
        m.sequence = std::is_same_v<R, Sequence>;
        m.arg = argKind<A...>();
        m.run = [fn, name](Component& c, const Arg& a) {
            T& self = static_cast<T&>(c);
            if constexpr (std::is_same_v<R, Sequence>) {
                if constexpr (sizeof...(A) == 0) c.startSequence(name, (self.*fn)());
                else c.startSequence(name, (self.*fn)(convert<std::decay_t<A>...>(a)));
            } else {
                if constexpr (sizeof...(A) == 0) (self.*fn)();
                else (self.*fn)(convert<std::decay_t<A>...>(a));
            }
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }

private:
    template <class... A>
    static constexpr ArgKind argKind() {
        if constexpr (sizeof...(A) == 0) return ArgKind::None;
        else return kindOf<std::decay_t<A>...>();
    }
    template <class X>
    static constexpr ArgKind kindOf() {
        if constexpr (std::is_same_v<X, std::string>) return ArgKind::Text;
        else if constexpr (std::is_same_v<X, int>) return ArgKind::Int;
        else if constexpr (std::is_same_v<X, float>) return ArgKind::Float;
        else if constexpr (std::is_same_v<X, ObjectRef>) return ArgKind::Object;
        else static_assert(sizeof(X) == 0, "unsupported argument type for a call by name");
    }
    template <class X>
    static X convert(const Arg& a) {
        if (auto* v = std::get_if<X>(&a)) return *v;
        if constexpr (std::is_same_v<X, float>) {
            if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
        }
        if constexpr (std::is_same_v<X, int>) {
            if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
        }
        return X{};
    }
    ClassInfo& info_;
};

template <class T>
bool registerComponent(const char* name) {
    ClassInfo& info = Registry::instance().add(name, typeid(T));
    info.make = [] { return std::unique_ptr<Component>(new T()); };
    info.frameCalls = !std::is_same_v<decltype(&T::onFrame), void (Component::*)(float)>;
    ClassBuilder<T> b(info);
    T::describe(b);
    return true;
}

// In one .cpp file per class: YT_COMPONENT(ClassName);
#define YT_COMPONENT(Class) \
    [[maybe_unused]] static const bool yt_registered_##Class = ::yt::registerComponent<Class>(#Class)

}  // namespace yt
