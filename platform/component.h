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
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "platform/ids.h"
#include "platform/math.h"

namespace yt {

class Engine;
class SceneObject;
class Sequence;
struct ClassInfo;

// The engine's own kinds of component that the frame, the painter and the
// shortcuts of SceneObject look for: found once, as a component is attached.
enum class ComponentKind : uint8_t {
    Other,
    StateMachine,
    ClipAnimation,
    ParticleEffect,
    BoxTrigger,
    Camera,
    Canvas,
    SpriteDisplay,
    Image,
    AudioSource,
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
    // Sent on its way by a tap or a key (a draggable gliding to the hand): no stop for the highlight meanwhile.
    virtual bool onItsWay() const { return false; }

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

// What a field holds, for the scene files' codecs (platform/field_codecs.cpp)
// to read and write it without this header knowing the file format.
enum class FieldType {
    Bool,
    Int,
    Float,
    Text,
    Vec2,
    Vec3,
    Color,
    Object,
    Component,
    Sprite,
    Clip,
    Enum,
    Binding,
    State,
    Transition
};

// An enumeration's names in the scene files, and the message for a value that is none of them.
struct EnumNames {
    std::string expected;
    std::vector<std::pair<std::string, int>> names;
};

// One value of a field, or one entry of a list field.
struct ValueKind {
    FieldType type;
    const EnumNames* names = nullptr;  // Enum: the names, and the value as a number
    int (*getNumber)(const void*) = nullptr;
    void (*setNumber)(void*, int) = nullptr;
    bool (*accepts)(Component&) = nullptr;  // Component: whether a component is of the field's kind
    Ref<Component> (*getRef)(const void*) = nullptr;
    void (*setRef)(void*, Ref<Component>) = nullptr;
};

// A std::vector of values, reached through its address.
struct ListKind {
    size_t (*size)(const void*);
    void* (*item)(void*, size_t);
    void (*clear)(void*);
    void* (*append)(void*);  // a new value-initialised entry at the end
};

struct FieldInfo {
    std::string name;
    const ValueKind* kind = nullptr;  // of the value, or of each entry when `list` is set
    const ListKind* list = nullptr;
    std::function<void*(Component&)> at;  // the field's address in a component of the class
    bool reference = false;               // names objects or components (or a list of them) by path
};

// The kind of a field's value: specialised for every type a field may have
// (below; an enumeration or a record in the file that registers it).
template <class M, class = void>
struct FieldKind;

struct SpriteAsset;
struct AnimationClip;
// The plain kinds, one line a type.
#define YT_FIELD_KIND(Type, Tag)                          \
    template <>                                           \
    struct FieldKind<Type> {                              \
        static constexpr FieldType type = FieldType::Tag; \
    }
YT_FIELD_KIND(bool, Bool);
YT_FIELD_KIND(int, Int);
YT_FIELD_KIND(float, Float);
YT_FIELD_KIND(std::string, Text);
YT_FIELD_KIND(Vec2, Vec2);
YT_FIELD_KIND(Vec3, Vec3);
YT_FIELD_KIND(Color, Color);
YT_FIELD_KIND(ObjectRef, Object);
YT_FIELD_KIND(std::shared_ptr<const SpriteAsset>, Sprite);
YT_FIELD_KIND(std::shared_ptr<const AnimationClip>, Clip);
#undef YT_FIELD_KIND

template <class T>
struct FieldKind<Ref<T>> {
    static constexpr FieldType type = FieldType::Component;
    static bool accepts(Component& c) { return dynamic_cast<T*>(&c) != nullptr; }
    static Ref<Component> get(const void* p) {
        auto* r = static_cast<const Ref<T>*>(p);
        Ref<Component> out;
        out.index = r->index;
        out.serial = r->serial;
        return out;
    }
    static void set(void* p, Ref<Component> v) {
        auto* r = static_cast<Ref<T>*>(p);
        r->index = v.index;
        r->serial = v.serial;
    }
};

template <class V>
const ValueKind* valueKind() {
    static const ValueKind kind = [] {
        ValueKind k{FieldKind<V>::type};
        if constexpr (std::is_enum_v<V>) {
            k.names = &FieldKind<V>::names;
            k.getNumber = [](const void* p) { return static_cast<int>(*static_cast<const V*>(p)); };
            k.setNumber = [](void* p, int n) { *static_cast<V*>(p) = static_cast<V>(n); };
        }
        if constexpr (FieldKind<V>::type == FieldType::Component) {
            k.accepts = &FieldKind<V>::accepts;
            k.getRef = &FieldKind<V>::get;
            k.setRef = &FieldKind<V>::set;
        }
        return k;
    }();
    return &kind;
}

template <class V>
const ListKind* listKind() {
    static const ListKind kind{
        [](const void* p) { return static_cast<const std::vector<V>*>(p)->size(); },
        [](void* p, size_t i) -> void* { return &(*static_cast<std::vector<V>*>(p))[i]; },
        [](void* p) { static_cast<std::vector<V>*>(p)->clear(); },
        [](void* p) -> void* { return &static_cast<std::vector<V>*>(p)->emplace_back(); },
    };
    return &kind;
}

template <class M>
struct FieldValue {
    using type = M;
    static constexpr bool list = false;
};
template <class V>
struct FieldValue<std::vector<V>> {
    using type = V;
    static constexpr bool list = true;
};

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
    const std::vector<std::unique_ptr<ClassInfo>>& classes() const { return classes_; }

private:
    std::vector<std::unique_ptr<ClassInfo>> classes_;
    std::vector<std::pair<const std::type_info*, ClassInfo*>> byType_;
};

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class M, class C>
    ClassBuilder& field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        using V = typename FieldValue<M>::type;
        FieldInfo f;
        f.name = std::move(name);
        f.kind = valueKind<V>();
        if constexpr (FieldValue<M>::list) f.list = listKind<V>();
        f.at = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        f.reference = FieldKind<V>::type == FieldType::Object || FieldKind<V>::type == FieldType::Component;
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
