// Scene files: content/scenes/<Name>.json, one a scene. The format is in
// docs/content.md. Loading validates as it goes and reports each problem with
// the file, the object path, the field and what was expected; a bad entry is
// skipped and the rest of the scene loads.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/scene_object.h"

namespace yt {

class Engine;

struct LoadContext {
    Engine& engine;
    std::string file;
    std::string where;  // "object 'A/B', component 'X'"
    std::string field;  // the field being read ("item", "item[3]" in a list)
    ObjectRef resolve(const std::string& path, std::string& error) const;
    // The index that a reference left empty by the file carries (serial 0), so
    // that its use later names the file, the object and the field.
    uint32_t emptySite() const;
    Sprite sprite(const std::string& name, std::string& error) const;
};

class SceneLoader {
public:
    explicit SceneLoader(Engine& e) : engine_(e) {}
    // `create`: run the creation calls of the new objects (not for dumps).
    bool load(const std::string& sceneName, bool create = true);
    static bool validName(const std::string& name);
    static std::string scenePath(const std::string& contentDir, const std::string& name);

private:
    struct Pending {
        ObjectRef object;
        Ref<Component> component;
        const nlohmann::json* entry;
        std::string where;
    };
    static constexpr int kMaxDepth = 64;  // objects nested deeper are skipped (and reported)
    void createObject(const nlohmann::json& entry, ObjectRef parent, const std::string& parentPath, int depth);
    void error(const std::string& where, const std::string& text);
    Engine& engine_;
    std::string file_;
    std::vector<Pending> pending_;
    std::vector<ObjectRef> created_;
    nlohmann::json doc_;
};

// The live scene as JSON, in the form the runner's dumps use.
nlohmann::ordered_json dumpScene(Engine& e);

// ---- field codecs ----------------------------------------------------------------------
// read: a scene file value into the field, or an error text. write: the field
// back as a scene file would give it (references as object paths, sprites and
// clips by name), for dumps.

std::string typeName(const nlohmann::json& v);
// A float as the shortest number that reads back as the same float (0.1, not 0.10000000149011612).
nlohmann::ordered_json floatJson(float f);
nlohmann::ordered_json pathJson(const SceneObject* o);  // its path, or null
nlohmann::ordered_json pathJson(const Component* c);    // the path of its object, or null

template <>
struct FieldCodec<bool> {
    static std::string expected() { return "true or false"; }
    static std::string read(bool& out, const nlohmann::json& v, LoadContext&) {
        if (!v.is_boolean()) return "expected true or false, found " + typeName(v);
        out = v.get<bool>();
        return {};
    }
    static nlohmann::ordered_json write(bool v) { return v; }
};

template <>
struct FieldCodec<int> {
    static std::string expected() { return "a whole number"; }
    static std::string read(int& out, const nlohmann::json& v, LoadContext&) {
        if (v.is_number_integer()) { out = v.get<int>(); return {}; }
        if (v.is_number_float() && v.get<double>() == static_cast<int>(v.get<double>())) {
            out = static_cast<int>(v.get<double>());
            return {};
        }
        return "expected a whole number, found " + typeName(v);
    }
    static nlohmann::ordered_json write(int v) { return v; }
};

template <>
struct FieldCodec<float> {
    static std::string expected() { return "a number"; }
    static std::string read(float& out, const nlohmann::json& v, LoadContext&) {
        if (!v.is_number()) return "expected a number, found " + typeName(v);
        out = v.get<float>();
        return {};
    }
    static nlohmann::ordered_json write(float v) { return floatJson(v); }
};

template <>
struct FieldCodec<std::string> {
    static std::string expected() { return "a text"; }
    static std::string read(std::string& out, const nlohmann::json& v, LoadContext&) {
        if (!v.is_string()) return "expected a text, found " + typeName(v);
        out = v.get<std::string>();
        return {};
    }
    static nlohmann::ordered_json write(const std::string& v) { return v; }
};

std::string readVector(float* out, int minN, int maxN, const nlohmann::json& v);

template <>
struct FieldCodec<Vec2> {
    static std::string expected() { return "[x, y]"; }
    static std::string read(Vec2& out, const nlohmann::json& v, LoadContext&) {
        float f[2] = {out.x, out.y};
        std::string e = readVector(f, 2, 2, v);
        if (e.empty()) out = {f[0], f[1]};
        return e;
    }
    static nlohmann::ordered_json write(const Vec2& v) { return {floatJson(v.x), floatJson(v.y)}; }
};

template <>
struct FieldCodec<Vec3> {
    static std::string expected() { return "[x, y] or [x, y, z]"; }
    static std::string read(Vec3& out, const nlohmann::json& v, LoadContext&) {
        float f[3] = {out.x, out.y, 0};
        std::string e = readVector(f, 2, 3, v);
        if (e.empty()) out = {f[0], f[1], f[2]};
        return e;
    }
    static nlohmann::ordered_json write(const Vec3& v) { return {floatJson(v.x), floatJson(v.y), floatJson(v.z)}; }
};

std::string readColor(Color& out, const nlohmann::json& v);
nlohmann::ordered_json writeColor(const Color& c);  // "#rrggbb(aa)" when exact, else [r, g, b, a]

template <>
struct FieldCodec<Color> {
    static std::string expected() { return "a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] from 0 to 1"; }
    static std::string read(Color& out, const nlohmann::json& v, LoadContext&) { return readColor(out, v); }
    static nlohmann::ordered_json write(const Color& v) { return writeColor(v); }
};

template <>
struct FieldCodec<ObjectRef> {
    static std::string expected() { return "an object path"; }
    static std::string read(ObjectRef& out, const nlohmann::json& v, LoadContext& ctx) {
        out = {ctx.emptySite(), 0};
        if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) return {};
        if (!v.is_string()) return "expected an object path, found " + typeName(v);
        std::string err;
        ObjectRef r = ctx.resolve(v.get<std::string>(), err);
        if (err.empty()) out = r;
        return err;
    }
    // Null when unset or gone.
    static nlohmann::ordered_json write(const ObjectRef& v) { return pathJson(v.get()); }
};

std::string readComponentRef(Ref<Component>& out, const nlohmann::json& v, LoadContext& ctx,
                             const std::function<bool(Component*)>& accepts, const char* what);

template <class T>
struct FieldCodec<Ref<T>> {
    static std::string expected() { return "the path of an object with the component"; }
    static std::string read(Ref<T>& out, const nlohmann::json& v, LoadContext& ctx) {
        Ref<Component> r;
        std::string e = readComponentRef(
            r, v, ctx, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, typeid(T).name());
        out = Ref<T>(static_cast<T*>(r.get()));
        if (!out.isSet()) out.index = ctx.emptySite();
        return e;
    }
    static nlohmann::ordered_json write(const Ref<T>& v) { return pathJson(v.get()); }
};

template <>
struct FieldCodec<Sprite> {
    static std::string expected() { return "a sprite name"; }
    static std::string read(Sprite& out, const nlohmann::json& v, LoadContext& ctx) {
        if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) { out = nullptr; return {}; }
        if (!v.is_string()) return "expected a sprite name, found " + typeName(v);
        std::string err;
        out = ctx.sprite(v.get<std::string>(), err);
        return err;
    }
    static nlohmann::ordered_json write(const Sprite& v) { return v ? nlohmann::ordered_json(v->name) : nullptr; }
};

template <>
struct FieldCodec<Clip> {
    static std::string expected() { return "a clip name or a clip"; }
    static std::string read(Clip& out, const nlohmann::json& v, LoadContext& ctx);
    static nlohmann::ordered_json write(const Clip& v) { return v ? nlohmann::ordered_json(v->name) : nullptr; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string expected() { return "a list of " + FieldCodec<T>::expected(); }
    static std::string read(std::vector<T>& out, const nlohmann::json& v, LoadContext& ctx) {
        if (!v.is_array()) return "expected a list, found " + typeName(v);
        out.clear();
        std::string errors, field = ctx.field;
        for (size_t i = 0; i < v.size(); ++i) {
            T item{};
            ctx.field = field + "[" + std::to_string(i) + "]";
            std::string e = FieldCodec<T>::read(item, v[i], ctx);
            if (!e.empty()) errors += (errors.empty() ? "" : "; ") + ("entry " + std::to_string(i) + ": " + e);
            out.push_back(std::move(item));  // a bad entry stays, empty: indexes keep their meaning
        }
        ctx.field = field;
        return errors;
    }
    static nlohmann::ordered_json write(const std::vector<T>& v) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const T& item : v) out.push_back(FieldCodec<T>::write(item));
        return out;
    }
};

// An enumeration read from its names, and written back by them.
template <class E>
using EnumNames = std::vector<std::pair<const char*, E>>;

template <class E>
std::string readEnum(E& out, const nlohmann::json& v, const EnumNames<E>& names) {
    std::string all;
    if (v.is_string())
        for (auto& [n, e] : names)
            if (v.get<std::string>() == n) { out = e; return {}; }
    for (auto& [n, e] : names) all += (all.empty() ? "" : ", ") + std::string("\"") + n + "\"";
    return "expected one of " + all + ", found " + (v.is_string() ? "\"" + v.get<std::string>() + "\"" : typeName(v));
}

template <class E>
nlohmann::ordered_json writeEnum(E v, const EnumNames<E>& names) {
    for (auto& [n, e] : names)
        if (e == v) return n;
    return static_cast<int>(v);  // a value without a name shows as its number
}

}  // namespace yt
