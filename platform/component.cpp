/*
 * Connects components to the engine and to the class registry, so that methods can be started,
 * delayed or called by name. Registration fills the registry with one ClassInfo a class. A
 * component then looks a name up in its own ClassInfo and runs the MethodInfo it finds, which for
 * a sequence method comes back through startSequence to the engine. Sequences and delayed calls
 * need a current engine and an attached component, and are dropped without a message otherwise.
 * The waits at the end hand a suspended sequence to the engine.
 */
#include "platform/component.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/engine.h"
#include "platform/sequence.h"

namespace yt {

const ClassInfo& Component::classInfo() const {
    // Stands in while info_ is null: it has no fields or methods, so lookups by name fail in the
    // ordinary way instead of reading through null.
    static const ClassInfo unregistered{"Component", nullptr, {}, {}};
    return info_ ? *info_ : unregistered;
}

const std::string& Component::className() const { return classInfo().name; }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    Engine* e = Engine::current();
    // The flag is already stored here, so a change made while detached or loading still counts;
    // only the trace and the engine's notice are skipped.
    if (!attached() || !e || e->loading()) return;
    Trace::Fields f;
    f["object"] = object()->path();
    if (className() == "BoxTrigger") {
        f["enabled"] = on;
        e->traceEvent("trigger", f);
    } else {
        f["class"] = className();
        f["enabled"] = on;
        e->traceEvent("component", f);
    }
    if (on) e->componentEnabled(*this);
}

void Component::startSequence(const std::string& name, Sequence seq) {
    if (Engine* e = Engine::current(); e && attached()) e->startSequence(*this, name, std::move(seq));
}

bool Component::startSequence(const std::string& methodName) {
    const MethodInfo* m = classInfo().method(methodName);
    if (!m || !m->sequence) {
        if (Engine* e = Engine::current())
            e->contentError(className() + " has no sequence named \"" + methodName + "\"");
        return false;
    }
    // The empty argument means a sequence method that takes an int is started with 0.
    m->run(*this, {});
    return true;
}

void Component::invoke(const std::string& methodName, float seconds) {
    Engine* e = Engine::current();
    if (!e || !attached()) return;
    // Checked now, so that a wrong name is reported at the request and not after the delay.
    if (!hasMethod(methodName)) {
        e->contentError(className() + " has no method named \"" + methodName + "\" to call later");
        return;
    }
    e->invoke(*this, methodName, seconds);
}

bool Component::hasMethod(const std::string& methodName) const { return classInfo().method(methodName) != nullptr; }

bool Component::call(const std::string& methodName, const Arg& arg) {
    const MethodInfo* m = classInfo().method(methodName, &arg);
    if (!m) {
        if (Engine* e = Engine::current()) e->contentError(className() + " has no method named \"" + methodName + "\"");
        return false;
    }
    m->run(*this, arg);
    return true;
}

// ---- registry ----------------------------------------------------------------------

const FieldInfo* ClassInfo::field(std::string_view n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

namespace {
bool fits(ArgKind k, const Arg& a) {
    switch (k) {
    case ArgKind::None: return std::holds_alternative<std::monostate>(a);
    case ArgKind::Text: return std::holds_alternative<std::string>(a);
    case ArgKind::Int: return std::holds_alternative<int>(a);
    // A whole number also fits a Float method, so of an Int and a Float overload the one
    // registered first takes it.
    case ArgKind::Float: return std::holds_alternative<float>(a) || std::holds_alternative<int>(a);
    case ArgKind::Object: return std::holds_alternative<ObjectRef>(a);
    }
    return false;
}
}  // namespace

const MethodInfo* ClassInfo::method(std::string_view n, const Arg* arg) const {
    const MethodInfo* any = nullptr;
    for (const MethodInfo& m : methods) {
        if (m.name != n) continue;
        if (!arg || fits(m.arg, *arg)) return &m;
        // Kept as the fallback: a lone Int method called with 2.7 is still found, and its run
        // converts the value to 2.
        if (!any) any = &m;
    }
    return any;
}

Registry& Registry::instance() {
    // Built on first use, because registrations run during static initialisation, whose order
    // across source files is not fixed.
    static Registry r;
    return r;
}

const ClassInfo* Registry::find(std::string_view name) const {
    for (const auto& c : classes_)
        if (c->name == name) return c.get();
    return nullptr;
}

const ClassInfo* Registry::findType(const std::type_info& type) const {
    for (const auto& [t, info] : byType_)
        if (*t == type) return info;
    return nullptr;
}

std::string Registry::readableName(const std::type_info& t) {
    int status = 0;
    char* readable = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && readable ? readable : t.name();
    // The demangler allocates its result with malloc; it has been copied into out by now.
    std::free(readable);
    if (out.rfind("yt::", 0) == 0) out.erase(0, 4);
    return out;
}

// One class a name: a second registration would make every lookup of the name
// depend on which object file the linker put first, so it stops the program
// before anything runs.
ClassInfo& Registry::add(std::string name, const std::type_info& type) {
    for (const auto& [t, info] : byType_)
        if (info->name == name) {
            std::fprintf(stderr, "yumtown: the class name '%s' is registered twice, by %s and by %s\n", name.c_str(),
                         readableName(*t).c_str(), readableName(type).c_str());
            // _Exit need not flush streams and runs no static destructors.
            std::fflush(stderr);
            std::_Exit(70);
        }
    // Each ClassInfo has its own allocation, so references handed out stay valid as the vector
    // grows.
    classes_.push_back(std::make_unique<ClassInfo>());
    classes_.back()->name = std::move(name);
    byType_.emplace_back(&type, classes_.back().get());
    return *classes_.back();
}

// ---- waits ---------------------------------------------------------------------------

void WaitTicks::await_suspend(Sequence::Handle h) const noexcept {
    if (Engine* e = Engine::current()) e->schedule(h, ticks);
}

void WaitUntil::await_suspend(Sequence::Handle h) const noexcept {
    // Takes ownership first, so the condition is freed even when there is no engine.
    std::unique_ptr<std::function<bool()>> owned(done);
    if (Engine* e = Engine::current()) e->scheduleUntil(h, std::move(*owned));
}

}  // namespace yt
