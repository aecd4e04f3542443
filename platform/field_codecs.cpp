/*
 * Moves values between JSON and component fields whose type is known only at run time. readField
 * and writeField get the field's address from its FieldInfo, walk the entries if it is a list, and
 * pass each value to readValue or writeValue, which switch on the kind and cast the untyped
 * pointer. Readers answer with an error text, empty on success. LoadContext carries the file,
 * place and field name, which must be set before a read because empty references record them. A
 * new field type needs a case in readValue, writeValue and expectedValue.
 */
#include "platform/field_codecs.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/display.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace yt {

using nlohmann::json;
using oj = nlohmann::ordered_json;

// Worded to follow "found" in the error texts. Numbers and texts show their value, as in the text
// "abc", while lists and objects are named by kind alone.
std::string typeName(const json& v) {
    switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "true/false";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "the number " + v.dump();
    case json::value_t::number_float: return "the number " + v.dump();
    case json::value_t::string: return "the text " + v.dump();
    case json::value_t::array: return "a list";
    case json::value_t::object: return "an object";
    default: return "something else";
    }
}

oj floatJson(float f) {
    // JSON has no infinity or NaN, so they become null.
    if (!std::isfinite(f)) return nullptr;
    char text[32];
    // to_chars gives the shortest digits that identify the float. Reading them back as a double
    // keeps those digits in the output, where a direct cast would bring out the float's rounding
    // error.
    auto [end, ec] = std::to_chars(text, text + sizeof text, f);
    if (ec != std::errc()) return f;
    *end = '\0';
    return std::strtod(text, nullptr);
}

// The JSON library turns such a braced list into an object only if each element is a pair that
// starts with a string, so numbers give an array.
oj vectorJson(Vec2 v) { return {floatJson(v.x), floatJson(v.y)}; }
oj vectorJson(Vec3 v) { return {floatJson(v.x), floatJson(v.y), floatJson(v.z)}; }

// Entries of `out` past the end of the list keep what the caller put there, which is how optional
// numbers get their defaults. On a bad entry the ones before it are already written, so callers
// read into a local array and copy on success.
std::string readVector(float* out, int minN, int maxN, const json& v) {
    std::string want = minN == maxN ? "a list of " + std::to_string(minN) + " numbers"
                                    : "a list of " + std::to_string(minN) + " to " + std::to_string(maxN) + " numbers";
    if (!v.is_array() || static_cast<int>(v.size()) < minN || static_cast<int>(v.size()) > maxN)
        return "expected " + want + ", found " + typeName(v);
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return "expected " + want + ", entry " + std::to_string(i) + " is " + typeName(v[i]);
        out[i] = v[i].get<float>();
    }
    return {};
}

namespace {

oj pathJson(const SceneObject* o) { return o ? oj(o->path()) : nullptr; }  // its path, or null
oj pathJson(const Component* c) { return c ? pathJson(c->self()) : nullptr; }

// Null and "" both stand for a reference left empty on purpose, which is no error.
bool emptyPath(const json& v) { return v.is_null() || (v.is_string() && v.get<std::string>().empty()); }

// ---- values ----------------------------------------------------------------------------------

std::string readColor(Color& out, const json& v) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            // tolower is undefined for negative values, which a plain char can hold, hence the
            // cast to unsigned char first.
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
        };
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float ch[4] = {1, 1, 1, 1};
            // Each step takes two digits after the '#'. For "#ffcc00", i = 0, 2, 4 gives 1,
            // 204/255 = 0.8 and 0; alpha keeps its preset 1 unless two more digits follow.
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = hex(s[i + 1]), lo = hex(s[i + 2]);
                if (hi < 0 || lo < 0) return "expected a colour like \"#ffcc00\", found \"" + s + "\"";
                ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            out = {ch[0], ch[1], ch[2], ch[3]};
            return {};
        }
        return "expected a colour like \"#ffcc00\", found \"" + s + "\"";
    }
    float f[4] = {1, 1, 1, 1};
    std::string e = readVector(f, 3, 4, v);
    if (!e.empty()) return e;
    out = {f[0], f[1], f[2], f[3]};
    return {};
}

// "#rrggbb(aa)" when exact, else [r, g, b, a]
oj writeColor(const Color& c) {
    const float ch[4] = {c.r, c.g, c.b, c.a};
    std::string hex = "#";
    // An alpha of exactly 1 is left out, since readColor fills it in.
    for (int i = 0; i < (c.a == 1 ? 3 : 4); ++i) {
        // The hex form is used only if every channel survives the division readColor does. 0.8
        // gives 204, and 204/255 is 0.8 again, so "cc"; 0.5 rounds to 128, and 128/255 is not 0.5,
        // so the whole colour is written as numbers.
        long k = std::lround(ch[i] * 255);
        if (k < 0 || k > 255 || static_cast<float>(k) / 255.0f != ch[i])  // not a byte: the numbers, exactly
            return {floatJson(c.r), floatJson(c.g), floatJson(c.b), floatJson(c.a)};
        const char* digits = "0123456789abcdef";
        hex += digits[k / 16];
        hex += digits[k % 16];
    }
    return hex;
}

std::string readObject(ObjectRef& out, const json& v, LoadContext& ctx) {
    // Set before any check, so an empty, mistyped or unresolved path leaves a reference with
    // serial 0 whose index tells where it came from.
    out = {ctx.emptySite(), 0};
    if (emptyPath(v)) return {};
    if (!v.is_string()) return "expected an object path, found " + typeName(v);
    std::string err;
    ObjectRef r = ctx.resolve(v.get<std::string>(), err);
    if (err.empty()) out = r;
    return err;
}

// The first component of the object at the path that the field accepts.
std::string readComponent(const ValueKind& k, void* p, const json& v, LoadContext& ctx) {
    // Stays unset on every failure below; the field is written at the end either way, so an old
    // reference does not survive a failed read.
    Ref<Component> out;
    std::string err;
    if (!emptyPath(v)) {
        if (!v.is_string()) {
            err = "expected an object path, found " + typeName(v);
        } else if (ObjectRef o = ctx.resolve(v.get<std::string>(), err); err.empty()) {
            for (const Ref<Component>& r : o->components())
                if (Component* c = r.get(); c && k.accepts(*c)) {
                    out = r;
                    break;
                }
            if (!out.isSet())
                err = "object '" + v.get<std::string>() + "' has no component of the kind this field needs";
        }
    }
    // As in readObject, an unset reference carries the index of its place in the file.
    if (!out.isSet()) out.index = ctx.emptySite();
    k.setRef(p, out);
    return err;
}

std::string readSprite(Sprite& out, const json& v, LoadContext& ctx) {
    if (emptyPath(v)) {
        // A sprite is no slot reference, so an empty one records no place.
        out = nullptr;
        return {};
    }
    if (!v.is_string()) return "expected a sprite name, found " + typeName(v);
    std::string err;
    out = ctx.sprite(v.get<std::string>(), err);
    return err;
}

std::string readClip(Clip& out, const json& v, LoadContext& ctx) {
    std::string err;
    // The value goes on as it is, whether a name or a whole clip; `where` goes along with it.
    out = ctx.engine.assets().clipFromJson(v, ctx.where, err);
    return err;
}

// Names must match exactly, including case. Without a match the field keeps its value and the
// message lists the names that would do.
std::string readEnum(const ValueKind& k, void* p, const json& v) {
    std::string all;
    if (v.is_string())
        for (auto& [n, e] : k.names->names)
            if (v.get<std::string>() == n) {
                k.setNumber(p, e);
                return {};
            }
    for (auto& [n, e] : k.names->names) all += (all.empty() ? "" : ", ") + std::string("\"") + n + "\"";
    return "expected one of " + all + ", found " + (v.is_string() ? "\"" + v.get<std::string>() + "\"" : typeName(v));
}

oj writeEnum(const ValueKind& k, const void* p) {
    int v = k.getNumber(p);
    // If two names share a number, the first one listed is written.
    for (auto& [n, e] : k.names->names)
        if (e == v) return n;
    return v;  // a value without a name shows as its number
}

// ---- records -----------------------------------------------------------------------------------

std::string readBinding(Binding& out, const json& v, LoadContext& ctx) {
    // Null, or the empty binding a dump writes for an unbound button: no binding.
    if (v.is_null() || v == json{{"target", ""}, {"method", ""}}) {
        out = {};
        return {};
    }
    if (!v.is_object() || !v.contains("method") || !v["method"].is_string())
        return "expected a binding {\"target\": path, \"method\": name, \"arg\": text or number}";
    // Filled in before the target is checked, so a binding that fails the checks below still holds
    // the texts from the file.
    out.target = v.value("target", "");
    out.method = v["method"].get<std::string>();
    out.component = v.value("component", "");
    // Clears an earlier argument; a missing or null "arg" leaves the binding without one.
    out.arg = std::monostate{};
    if (v.contains("arg")) {
        const json& a = v["arg"];
        if (a.is_string()) out.arg = a.get<std::string>();
        else if (a.is_number_integer()) out.arg = a.get<int>();
        else if (a.is_number()) out.arg = a.get<float>();
        else if (!a.is_null()) return "a binding's \"arg\" is a text or a number";
    }
    std::string err;
    // Resolved here to check the binding at load time; what the binding keeps is the path, not
    // this reference.
    ObjectRef t = ctx.resolve(out.target, err);
    if (!err.empty()) return "target: " + err;
    // Any component with the method will do, unless the binding names a class, which must then
    // match exactly.
    bool found = false;
    for (const Ref<Component>& r : t->components())
        if (Component* c = r.get();
            c && (out.component.empty() || c->className() == out.component) && c->hasMethod(out.method))
            found = true;
    if (!found) return "no component of '" + out.target + "' has a method \"" + out.method + "\"";
    return {};
}

oj writeBinding(const Binding& b) {
    // The optional parts are added only when set, so a binding without a component or an argument
    // has just these two keys.
    oj j{{"target", b.target}, {"method", b.method}};
    if (!b.component.empty()) j["component"] = b.component;
    if (auto* s = std::get_if<std::string>(&b.arg)) j["arg"] = *s;
    else if (auto* i = std::get_if<int>(&b.arg)) j["arg"] = *i;
    else if (auto* f = std::get_if<float>(&b.arg)) j["arg"] = floatJson(*f);
    else if (auto* o = std::get_if<ObjectRef>(&b.arg)) j["arg"] = pathJson(o->get());
    return j;
}

std::string readState(StateMachine::State& out, const json& v, LoadContext& ctx) {
    if (!v.is_object() || !v.contains("name") || !v["name"].is_string())
        return "expected a state {\"name\": ..., \"clip\": ...}";
    out.name = v["name"].get<std::string>();
    out.speed = v.value("speed", 1.0f);
    // Without a "clip" key the state's clip stays as it was.
    if (v.contains("clip")) return readClip(out.clip, v["clip"], ctx);
    return {};
}

oj writeClip(const Clip& c) { return c ? oj(c->name) : nullptr; }

oj writeState(const StateMachine::State& s) {
    // Each inner pair starts with a string, so the library builds an object here, not a list.
    return {{"name", s.name}, {"clip", writeClip(s.clip)}, {"speed", floatJson(s.speed)}};
}

std::string readTransition(StateMachine::Transition& out, const json& v) {
    if (!v.is_object() || !v.contains("to") || !v["to"].is_string())
        return "expected a transition {\"from\": ..., \"to\": ..., \"flag\": ...}";
    // A transition without "from" gets the text "any" as its source.
    out.from = v.value("from", "any");
    out.to = v["to"].get<std::string>();
    out.flag = v.value("flag", "");
    out.onEnd = v.value("onEnd", false);
    // Something has to set the transition off. The fields are already filled by now, so a refused
    // entry in a list keeps them.
    if (out.flag.empty() && !out.onEnd) return "a transition needs a \"flag\" or \"onEnd\": true";
    return {};
}

oj writeTransition(const StateMachine::Transition& t) {
    oj j{{"from", t.from}, {"to", t.to}};
    // Only what differs from readTransition's defaults is added.
    if (!t.flag.empty()) j["flag"] = t.flag;
    if (t.onEnd) j["onEnd"] = true;
    return j;
}

// ---- one value, by kind --------------------------------------------------------------------------

template <class T>
T& as(void* p) {
    // An unchecked cast: the kind's type must match the real type behind the pointer, or the
    // access is undefined.
    return *static_cast<T*>(p);
}
template <class T>
const T& as(const void* p) {
    return *static_cast<const T*>(p);
}

// `p` must point at a value of the type that `k` names. After an error, the plain kinds such as
// numbers, texts and vectors keep their old value, while references are reset to empty.
std::string readValue(const ValueKind& k, void* p, const json& v, LoadContext& ctx) {
    switch (k.type) {
    case FieldType::Bool:
        if (!v.is_boolean()) return "expected true or false, found " + typeName(v);
        as<bool>(p) = v.get<bool>();
        return {};
    case FieldType::Int:
        if (v.is_number_integer()) {
            as<int>(p) = v.get<int>();
            return {};
        }
        // A whole number written with a fraction part passes: 3.0 is read as 3, while 3.5 is
        // refused.
        if (v.is_number_float() && v.get<double>() == static_cast<int>(v.get<double>())) {
            as<int>(p) = static_cast<int>(v.get<double>());
            return {};
        }
        return "expected a whole number, found " + typeName(v);
    case FieldType::Float:
        if (!v.is_number()) return "expected a number, found " + typeName(v);
        as<float>(p) = v.get<float>();
        return {};
    case FieldType::Text:
        if (!v.is_string()) return "expected a text, found " + typeName(v);
        as<std::string>(p) = v.get<std::string>();
        return {};
    case FieldType::Vec2: {
        Vec2& out = as<Vec2>(p);
        float f[2] = {out.x, out.y};
        std::string e = readVector(f, 2, 2, v);
        if (e.empty()) out = {f[0], f[1]};
        return e;
    }
    case FieldType::Vec3: {
        Vec3& out = as<Vec3>(p);
        // z starts from 0, not from the field's present value, so [1, 2] sets z to 0.
        float f[3] = {out.x, out.y, 0};
        std::string e = readVector(f, 2, 3, v);
        if (e.empty()) out = {f[0], f[1], f[2]};
        return e;
    }
    case FieldType::Color: return readColor(as<Color>(p), v);
    case FieldType::Object: return readObject(as<ObjectRef>(p), v, ctx);
    case FieldType::Component: return readComponent(k, p, v, ctx);
    case FieldType::Sprite: return readSprite(as<Sprite>(p), v, ctx);
    case FieldType::Clip: return readClip(as<Clip>(p), v, ctx);
    case FieldType::Enum: return readEnum(k, p, v);
    case FieldType::Binding: return readBinding(as<Binding>(p), v, ctx);
    case FieldType::State: return readState(as<StateMachine::State>(p), v, ctx);
    case FieldType::Transition: return readTransition(as<StateMachine::Transition>(p), v);
    }
    return "a field of a kind scene files cannot give";
}

// The counterpart of readValue. A reference whose object is gone gives null, which reads back as
// an empty reference.
oj writeValue(const ValueKind& k, const void* p) {
    switch (k.type) {
    case FieldType::Bool: return as<bool>(p);
    case FieldType::Int: return as<int>(p);
    case FieldType::Float: return floatJson(as<float>(p));
    case FieldType::Text: return as<std::string>(p);
    case FieldType::Vec2: return vectorJson(as<Vec2>(p));
    case FieldType::Vec3: return vectorJson(as<Vec3>(p));
    case FieldType::Color: return writeColor(as<Color>(p));
    case FieldType::Object: return pathJson(as<ObjectRef>(p).get());  // null when unset or gone
    case FieldType::Component: return pathJson(k.getRef(p).get());
    case FieldType::Sprite: return as<Sprite>(p) ? oj(as<Sprite>(p)->name) : nullptr;
    case FieldType::Clip: return writeClip(as<Clip>(p));
    case FieldType::Enum: return writeEnum(k, p);
    case FieldType::Binding: return writeBinding(as<Binding>(p));
    case FieldType::State: return writeState(as<StateMachine::State>(p));
    case FieldType::Transition: return writeTransition(as<StateMachine::Transition>(p));
    }
    return nullptr;
}

// These texts describe what readValue accepts, so a change there needs the same change here. An
// enum brings its own text.
std::string expectedValue(const ValueKind& k) {
    switch (k.type) {
    case FieldType::Bool: return "true or false";
    case FieldType::Int: return "a whole number";
    case FieldType::Float: return "a number";
    case FieldType::Text: return "a text";
    case FieldType::Vec2: return "[x, y]";
    case FieldType::Vec3: return "[x, y] or [x, y, z]";
    case FieldType::Color: return "a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] from 0 to 1";
    case FieldType::Object: return "an object path";
    case FieldType::Component: return "the path of an object with the component";
    case FieldType::Sprite: return "a sprite name";
    case FieldType::Clip: return "a clip name or a clip";
    case FieldType::Enum: return k.names->expected;
    case FieldType::Binding: return "a binding {target, method, arg}";
    case FieldType::State: return "a state {name, clip, speed}";
    case FieldType::Transition: return "a transition {from, to, flag or onEnd}";
    }
    return "a value";
}

}  // namespace

std::string expectedText(const FieldInfo& f) {
    return f.list ? "a list of " + expectedValue(*f.kind) : expectedValue(*f.kind);
}

std::string readField(const FieldInfo& f, Component& c, const json& v, LoadContext& ctx) {
    void* p = f.at(c);
    if (!f.list) return readValue(*f.kind, p, v, ctx);
    if (!v.is_array()) return "expected a list, found " + typeName(v);
    // Emptied only once the value is known to be a list; any other value leaves the old entries in
    // place.
    f.list->clear(p);
    // The plain name is kept aside because each entry puts its own index into ctx.field, as in
    // "item[3]", for emptySite to record.
    std::string errors, field = ctx.field;
    for (size_t i = 0; i < v.size(); ++i) {
        ctx.field = field + "[" + std::to_string(i) + "]";
        // A bad entry stays, empty: indexes keep their meaning.
        std::string e = readValue(*f.kind, f.list->append(p), v[i], ctx);
        // Reading goes on after a bad entry, so one message can name several: "entry 1: ...; entry
        // 4: ...".
        if (!e.empty()) errors += (errors.empty() ? "" : "; ") + ("entry " + std::to_string(i) + ": " + e);
    }
    // Restored so that the caller's context names the whole field again.
    ctx.field = field;
    return errors;
}

oj writeField(const FieldInfo& f, const Component& c) {
    // The accessor only finds the field; nothing is written through it here.
    const void* p = f.at(const_cast<Component&>(c));
    if (!f.list) return writeValue(*f.kind, p);
    // Made an array explicitly: a default value is null, and an empty list must come out as [].
    oj out = oj::array();
    void* list = const_cast<void*>(p);
    for (size_t i = 0; i < f.list->size(p); ++i) out.push_back(writeValue(*f.kind, f.list->item(list, i)));
    return out;
}

uint32_t LoadContext::emptySite() const {
    // The engine gets the full place as one text, such as: file: object 'A/B', component 'X',
    // field "item[3]". The number it returns becomes the index of the empty reference.
    return engine.noteEmptyReference(file + ": " + where + ", field \"" + field + "\"");
}

ObjectRef LoadContext::resolve(const std::string& path, std::string& error) const {
    ObjectRef r = engine.findPath(path);
    // The error is set on failure but not cleared on success, so callers must pass in an empty
    // string.
    if (!r.isSet()) error = "no object at path '" + path + "'";
    return r;
}

Sprite LoadContext::sprite(const std::string& name, std::string& error) const {
    // Asked first, so that an unknown name gives an error text and a null sprite.
    if (!engine.assets().hasSprite(name)) {
        error = "no sprite named '" + name + "'";
        return nullptr;
    }
    return engine.assets().sprite(name);
}

}  // namespace yt
