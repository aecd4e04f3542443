// Weak references to scene objects and components.
//
// A reference is a slot index plus a serial number that is unique for the
// whole process. When the object or component is destroyed its slot's serial
// changes, so the reference reads as missing instead of dangling, even across
// engines created one after another in a test run.
//
// `->` never yields null: on a missing reference it logs a content error once
// (with the path of the component that asked) and hands out a detached scratch
// instance, so the call does nothing useful but nothing crashes either.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace yt {

class SceneObject;
class Component;

namespace detail {
SceneObject* resolveObject(uint32_t index, uint64_t serial);
Component* resolveComponent(uint32_t index, uint64_t serial);
// `type`: the kind of component the reference wants, named in the message.
void reportMissing(const char* what, uint32_t index, uint64_t serial, const std::type_info* type = nullptr);
SceneObject* scratchObject();
}  // namespace detail

struct ObjectRef {
    uint32_t index = 0;
    uint64_t serial = 0;

    ObjectRef() = default;
    ObjectRef(uint32_t i, uint64_t s) : index(i), serial(s) {}
    ObjectRef(const SceneObject* o);  // NOLINT: a live object converts to its reference

    SceneObject* get() const { return serial ? detail::resolveObject(index, serial) : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    bool isSet() const { return serial != 0; }
    // The content error `->` would log on a missing object, without the call.
    void reportMissing() const { detail::reportMissing("object", index, serial); }
    SceneObject* operator->() const {
        if (SceneObject* o = get()) return o;
        detail::reportMissing("object", index, serial);
        return detail::scratchObject();
    }
    SceneObject& operator*() const { return *operator->(); }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.serial == b.serial; }
};

template <class T>
struct Ref {
    uint32_t index = 0;
    uint64_t serial = 0;

    Ref() = default;
    Ref(T* c);  // NOLINT: a live component converts to its reference
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : index(other.index), serial(other.serial) {}  // NOLINT

    T* get() const {
        Component* c = serial ? detail::resolveComponent(index, serial) : nullptr;
        return c ? static_cast<T*>(c) : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    bool isSet() const { return serial != 0; }
    void reportMissing() const { detail::reportMissing("component", index, serial, &typeid(T)); }
    T* operator->() const {
        if (T* c = get()) return c;
        detail::reportMissing("component", index, serial, &typeid(T));
        static T scratch;  // detached: never attached to an object, never started
        return &scratch;
    }
    T& operator*() const { return *operator->(); }
    friend bool operator==(const Ref& a, const Ref& b) { return a.serial == b.serial; }
};

}  // namespace yt
