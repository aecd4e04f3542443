// What the two halves of the helper library share: looking up the object and
// the component a helper needs, with one content error naming the helper and
// the object when something is missing.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/scene_object.h"

namespace yt::ExtensionMethods::detail {

inline void report(const std::string& text) {
    if (Engine* e = Engine::current()) e->contentError(text);
}

inline SceneObject* object(ObjectRef obj, const char* helper) {
    if (SceneObject* o = obj.get()) return o;
    std::string what = "no object given";
    if (!obj.isSet()) {
        if (Engine* e = Engine::current())  // left empty by a scene file: say where
            if (std::string site = e->emptyReference(obj.index); !site.empty()) what += " (" + site + ")";
    } else {
        what = "its object is gone";
        if (Engine* e = Engine::current())
            if (std::string last = e->lastKnownPath(obj.index, obj.serial); !last.empty()) what += " (" + last + ")";
    }
    report(std::string(helper) + ": " + what + "; skipped");
    return nullptr;
}

template <class C>
C* need(ObjectRef obj, const char* helper, const char* what) {
    SceneObject* o = object(obj, helper);
    if (!o) return nullptr;
    if (C* c = o->get<C>().get()) return c;
    report(std::string(helper) + ": " + o->path() + " has no " + what + "; skipped");
    return nullptr;
}

inline UIRect* rect(ObjectRef obj, const char* helper) {
    SceneObject* o = object(obj, helper);
    if (!o) return nullptr;
    if (UIRect* r = o->rect()) return r;
    report(std::string(helper) + ": " + o->path() + " has no UI rectangle; skipped");
    return nullptr;
}

}  // namespace yt::ExtensionMethods::detail
