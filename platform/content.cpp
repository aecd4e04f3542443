/*
 * Builds a scene from its JSON in two passes and writes a live scene back out as JSON. The first
 * pass creates the objects and attaches their components, queueing each component's entry; the
 * second fills the fields, when every path in the file can be resolved; creation calls come last.
 * Value readers return an error text, empty on success, and the loader adds the file and place
 * before reporting it. The dump goes the other way, through the getters and writers of the same
 * fields.
 */
#include "platform/content.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/display.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace yt {

using nlohmann::json;

// Completes the "found ..." half of an error text. Numbers and texts are shown with their value,
// so 1.5 gives: the number 1.5. Lists and objects are only named, which keeps the message short.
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

// The float is printed in its shortest exact form and that text is parsed as a double, so the JSON
// writer prints the same short digits instead of the widened float's long tail. Infinity and NaN
// have no JSON form and become null.
nlohmann::ordered_json floatJson(float f) {
    if (!std::isfinite(f)) return nullptr;
    // The shortest form of a float takes well under 32 characters, which leaves room for the
    // terminator that strtod needs.
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, f);
    if (ec != std::errc()) return f;
    *end = '\0';
    return std::strtod(text, nullptr);
}

nlohmann::ordered_json pathJson(const SceneObject* o) { return o ? nlohmann::ordered_json(o->path()) : nullptr; }

nlohmann::ordered_json pathJson(const Component* c) { return c ? pathJson(c->self()) : nullptr; }

// The caller's array must hold maxN floats. A shorter list leaves the remaining entries as they
// were, which is how callers supply defaults: with 2 to 3 allowed, [4, 5] does not touch out[2]. A
// bad entry stops the loop after earlier ones were already stored, so callers read into a
// temporary and copy it only on success.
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

// Sets the colour only on success; after an error it keeps its former value.
std::string readColor(Color& out, const json& v) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
        };
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float ch[4] = {1, 1, 1, 1};
            // Each round takes two digits, at i + 1 and i + 2 to step over the '#', and stores
            // channel i / 2. In "#ffcc00" the round i = 2 reads "cc", 12 * 16 + 12 = 204, so green
            // is 204 / 255 = 0.8. With six digits the loop ends before alpha, which stays 1.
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
    // A list of three numbers keeps the fourth at 1, fully opaque.
    float f[4] = {1, 1, 1, 1};
    std::string e = readVector(f, 3, 4, v);
    if (!e.empty()) return e;
    out = {f[0], f[1], f[2], f[3]};
    return {};
}

nlohmann::ordered_json writeColor(const Color& c) {
    const float ch[4] = {c.r, c.g, c.b, c.a};
    std::string hex = "#";
    // An alpha of exactly 1 is left out, because readColor fills it in again.
    for (int i = 0; i < (c.a == 1 ? 3 : 4); ++i) {
        // The check repeats readColor's division, so hex is used only if reading it back gives the
        // same float. 0.8 becomes 204 and passes; 0.5 gives 127.5, rounds to 128, and 128 / 255 is
        // not 0.5, so the whole colour is written as numbers.
        long k = std::lround(ch[i] * 255);
        if (k < 0 || k > 255 || static_cast<float>(k) / 255.0f != ch[i])  // not a byte: the numbers, exactly
            return {floatJson(c.r), floatJson(c.g), floatJson(c.b), floatJson(c.a)};
        const char* digits = "0123456789abcdef";
        hex += digits[k / 16];
        hex += digits[k % 16];
    }
    return hex;
}

std::string readComponentRef(Ref<Component>& out, const json& v, LoadContext& ctx,
                             const std::function<bool(Component*)>& accepts, const char* what) {
    // Cleared first, so every error return leaves the reference unset. Null and an empty text are
    // a deliberate "none" and no error.
    out = {};
    if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) return {};
    if (!v.is_string()) return "expected an object path, found " + typeName(v);
    std::string err;
    ObjectRef o = ctx.resolve(v.get<std::string>(), err);
    if (!err.empty()) return err;
    // The object can be used without a further test, since resolve sets an error whenever it finds
    // nothing. If several components qualify, the first in the object's list wins.
    for (const Ref<Component>& r : o->components())
        if (accepts(r.get())) { out = r; return {}; }
    (void)what;
    return "object '" + v.get<std::string>() + "' has no component of the kind this field needs";
}

std::string FieldCodec<Clip>::read(Clip& out, const json& v, LoadContext& ctx) {
    std::string err;
    out = ctx.engine.assets().clipFromJson(v, ctx.where, err);
    return err;
}

// Uses the context's current field, so whoever reads a value must set that before calling the
// codec.
uint32_t LoadContext::emptySite() const {
    return engine.noteEmptyReference(file + ": " + where + ", field \"" + field + "\"");
}

ObjectRef LoadContext::resolve(const std::string& path, std::string& error) const {
    ObjectRef r = engine.findPath(path);
    if (!r.isSet()) error = "no object at path '" + path + "'";
    return r;
}

Sprite LoadContext::sprite(const std::string& name, std::string& error) const {
    // Asking first turns an unknown name into an error for the scene's author, with a null sprite
    // as the result.
    if (!engine.assets().hasSprite(name)) {
        error = "no sprite named '" + name + "'";
        return nullptr;
    }
    return engine.assets().sprite(name);
}

// ---- scene loading -----------------------------------------------------------------------

bool SceneLoader::validName(const std::string& name) {
    // Dots and slashes are refused, so an accepted name stays a single file name when scenePath
    // puts it between folder and extension. The cast below is needed because isalnum is undefined
    // for negative char values.
    if (name.empty() || name.size() > 100) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ')) return false;
    return true;
}

std::string SceneLoader::scenePath(const std::string& contentDir, const std::string& name) {
    return contentDir + "/scenes/" + name + ".json";
}

void SceneLoader::error(const std::string& where, const std::string& text) {
    // The place is left out for problems of the file as a whole; otherwise the text reads like:
    // scenes/Main.json: object 'A/B': unknown key "x".
    engine_.contentError(file_ + (where.empty() ? "" : ": " + where) + ": " + text);
}

// Returns false only when the file cannot be opened, is not valid JSON or has no "objects" list.
// Problems inside entries are reported and the result is still true.
bool SceneLoader::load(const std::string& sceneName, bool create) {
    file_ = "scenes/" + sceneName + ".json";
    std::ifstream in(scenePath(engine_.contentDir(), sceneName));
    if (!in) {
        error("", "cannot be read");
        return false;
    }
    try {
        // The document is a member because the queued entries point into it; it must not change
        // until the second pass is over. The queues are not emptied afterwards, so each load needs
        // a new loader.
        doc_ = json::parse(in);
    } catch (const json::exception& e) {  // not only syntax: a number too large for a double, too
        error("", std::string("is not valid JSON: ") + e.what());
        return false;
    }
    if (!doc_.is_object() || !doc_.contains("objects") || !doc_["objects"].is_array()) {
        error("", "expected an object with a list \"objects\"");
        return false;
    }
    // "generated": which script writes the file, for the reader; the loader reads past it.
    for (auto it = doc_.begin(); it != doc_.end(); ++it)
        if (it.key() != "objects" && it.key() != "comment" && it.key() != "generated")
            error("", "unknown key \"" + it.key() + "\"");

    // The old value is put back at the end, so a load started during another one does not end the
    // outer one's loading state.
    bool wasLoading = engine_.loading_;
    engine_.loading_ = true;
    // An exception gives up the rest of that top-level entry, children included. Objects and
    // components it had already created stay, and their fields are still filled below.
    for (const json& entry : doc_["objects"]) {
        try {
            createObject(entry, {}, "", 0);
        } catch (const json::exception& e) {  // a value of a kind no check above expected: the rest loads
            error("objects", std::string("an object entry that could not be read: ") + e.what());
        }
    }
    // By now all objects of the file exist, so a field may name one that comes later in it. Fields
    // that the entry does not mention keep the value the component was made with.
    for (Pending& p : pending_) {
        Component* c = p.component.get();
        if (!c) continue;
        LoadContext ctx{engine_, file_, p.where, ""};
        for (auto it = p.entry->begin(); it != p.entry->end(); ++it) {
            const std::string& key = it.key();
            if (key == "class" || key == "enabled" || key == "comment") continue;
            const FieldInfo* f = c->classInfo().field(key);
            if (!f) {
                error(p.where, "has no field \"" + key + "\"");
                continue;
            }
            std::string e;
            // Must be set before the reader runs, which uses it to describe references left empty.
            ctx.field = key;
            try {
                e = f->set(*c, it.value(), ctx);
            } catch (const json::exception&) {  // a value of a kind the field's reader did not expect deep inside
                e = "expected " + f->expected + ", found " + typeName(it.value());
            }
            if (!e.empty()) error(p.where + ", field \"" + key + "\"", e);
        }
    }
    engine_.loading_ = wasLoading;

    // Creation calls, in file order, for every object that is active; the
    // hidden ones get theirs when first shown.
    if (!create) return true;
    // Each object is looked up again just before its turn, since the creation calls of an earlier
    // one may have destroyed or hidden it.
    for (ObjectRef r : created_)
        if (SceneObject* o = r.get(); o && o->activeInHierarchy()) engine_.createComponents(*o);
    return true;
}

// Creates one object, then its components, then its children by recursion. An entry that is no
// object, has no name or lies too deep is dropped with everything below it; a bad value under a
// single key costs only that key.
void SceneLoader::createObject(const json& entry, ObjectRef parent, const std::string& parentPath, int depth) {
    // Top-level objects have depth 0, so depths 0 to 63 are created and an entry at 64 is reported
    // under its parent's path.
    if (depth >= kMaxDepth) {
        error("object '" + parentPath + "'", "children nested deeper than " + std::to_string(kMaxDepth) + "; skipped");
        return;
    }
    if (!entry.is_object()) {
        error(parentPath.empty() ? "objects" : "object '" + parentPath + "'", "expected an object entry, found " +
                                                                                typeName(entry));
        return;
    }
    std::string name = entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>() : "";
    if (name.empty()) {
        error(parentPath.empty() ? "objects" : "object '" + parentPath + "'", "an object without a \"name\"");
        return;
    }
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    std::string where = "object '" + path + "'";
    // This reference is used until the last child is done, so it relies on the engine not moving
    // an object while more are created.
    SceneObject& o = engine_.createObject(name, parent);
    created_.push_back(o.ref());

    // A key read below must also be listed here, or it would be applied and reported as unknown at
    // once.
    static const char* known[] = {"name", "tag", "active", "drawLayer", "position", "rotation", "scale", "ui",
                                  "children", "components", "comment"};
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }) ==
            std::end(known))
            error(where, "unknown key \"" + it.key() + "\"");

    if (entry.contains("tag")) {
        if (entry["tag"].is_string()) o.setTag(entry["tag"].get<std::string>());
        else error(where + ", \"tag\"", "expected a text, found " + typeName(entry["tag"]));
    }
    if (entry.contains("active")) {
        // A plain store is enough: creation calls wait for the end of the load and look at the
        // final state.
        if (entry["active"].is_boolean()) o.active_ = entry["active"].get<bool>();
        else error(where + ", \"active\"", "expected true or false, found " + typeName(entry["active"]));
    }
    if (entry.contains("drawLayer")) {
        const json& l = entry["drawLayer"];
        // Comparing a JSON value of another kind with a text is simply unequal and does not throw,
        // so such values reach the error below.
        if (l == "top") o.setDrawLayer(SceneObject::DrawLayer::Top);
        else if (l != "scene")
            error(where + ", \"drawLayer\"", "expected \"scene\" or \"top\", found " +
                                                 (l.is_string() ? "\"" + l.get<std::string>() + "\"" : typeName(l)));
    }
    if (entry.contains("ui")) {
        const json& u = entry["ui"];
        // Added before the value is checked, so an object with a malformed "ui" is still a UI
        // object, with the default rectangle.
        UIRect& r = o.addRect();
        if (!u.is_object()) {
            error(where + ", \"ui\"", "expected an object, found " + typeName(u));
        } else {
            auto vec2 = [&](const char* key, Vec2& out) {
                if (!u.contains(key)) return;
                float f[2];
                std::string e = readVector(f, 2, 2, u[key]);
                if (e.empty()) out = {f[0], f[1]};
                else error(where + ", \"ui\"." + key, e);
            };
            // "anchor" is shorthand that puts both corners on one point, and a bad value puts them
            // at the centre. It is read first so that the separate corners can override it:
            // "anchor" [0, 1] with "anchorMax" [1, 1] gives corners (0, 1) and (1, 1).
            if (u.contains("anchor")) {
                Vec2 a{0.5f, 0.5f};
                float f[2];
                std::string e = readVector(f, 2, 2, u["anchor"]);
                if (e.empty()) a = {f[0], f[1]};
                else error(where + ", \"ui\".anchor", e);
                r.anchorMin = r.anchorMax = a;
            }
            vec2("anchorMin", r.anchorMin);
            vec2("anchorMax", r.anchorMax);
            vec2("pivot", r.pivot);
            vec2("size", r.sizeDelta);
            vec2("pos", r.anchoredPosition);
            for (auto it = u.begin(); it != u.end(); ++it) {
                static const char* ok[] = {"anchor", "anchorMin", "anchorMax", "pivot", "size", "pos"};
                if (std::find_if(std::begin(ok), std::end(ok), [&](const char* k) { return it.key() == k; }) ==
                    std::end(ok))
                    error(where + ", \"ui\"", "unknown key \"" + it.key() + "\"");
            }
        }
    }
    // Read after "ui" because the meaning depends on the rectangle: with one, x and y become its
    // anchored position, replacing "pos", and only z goes to the local position. A list of two
    // numbers sets z to 0.
    if (entry.contains("position")) {
        float f[3] = {0, 0, 0};
        std::string e = readVector(f, 2, 3, entry["position"]);
        if (!e.empty()) error(where + ", \"position\"", e);
        else if (o.rect_) {
            o.rect_->anchoredPosition = {f[0], f[1]};
            o.localPosition_.z = f[2];
        } else {
            o.localPosition_ = {f[0], f[1], f[2]};
        }
    }
    if (entry.contains("rotation")) {
        float f[3] = {0, 0, 0};
        const json& rv = entry["rotation"];
        // A single number goes into the z angle, and the comma expression then yields the empty
        // text that means success. So 90 is the same as [0, 0, 90].
        std::string e = rv.is_number() ? (f[2] = rv.get<float>(), std::string{}) : readVector(f, 3, 3, rv);
        if (e.empty()) o.localRotation_ = Quat::euler(f[0], f[1], f[2]);
        else error(where + ", \"rotation\"", "expected an angle about z or [x, y, z] in degrees; " + e);
    }
    if (entry.contains("scale")) {
        const json& sv = entry["scale"];
        // One number scales all three axes; a list of two leaves z at 1.
        if (sv.is_number()) {
            float s = sv.get<float>();
            o.localScale_ = {s, s, s};
        } else {
            float f[3] = {1, 1, 1};
            std::string e = readVector(f, 2, 3, sv);
            if (e.empty()) o.localScale_ = {f[0], f[1], f[2]};
            else error(where + ", \"scale\"", e);
        }
    }
    if (entry.contains("components")) {
        const json& cs = entry["components"];
        if (!cs.is_array()) {
            error(where + ", \"components\"", "expected a list, found " + typeName(cs));
        } else {
            for (const json& c : cs) {
                if (!c.is_object() || !c.contains("class") || !c["class"].is_string()) {
                    error(where, "a component entry without a \"class\"");
                    continue;
                }
                std::string cls = c["class"].get<std::string>();
                const ClassInfo* info = Registry::instance().find(cls);
                if (!info) {
                    error(where, "unknown component class \"" + cls + "\"; skipped");
                    continue;
                }
                // The component is attached now but its fields wait, since they may refer to
                // objects not yet created.
                Ref<Component> ref = engine_.attach(o, info->make(), info);
                ref->origin_ = engine_.noteSceneFile(file_);
                if (c.contains("enabled")) {
                    if (c["enabled"].is_boolean()) ref->enabled_ = c["enabled"].get<bool>();
                    else error(where + ", component '" + cls + "', \"enabled\"", "expected true or false");
                }
                // The pointer stays valid because it refers to an element inside doc_, not to a
                // copy.
                pending_.push_back({o.ref(), ref, &c, where + ", component '" + cls + "'"});
            }
        }
    }
    // Children come last, so parents precede them in created_ and get their creation calls first.
    if (entry.contains("children")) {
        const json& ch = entry["children"];
        if (!ch.is_array()) error(where + ", \"children\"", "expected a list, found " + typeName(ch));
        else
            for (const json& c : ch) createObject(c, o.ref(), path, depth + 1);
    }
}

// ---- dumps -----------------------------------------------------------------------------------

nlohmann::ordered_json dumpScene(Engine& e) {
    using oj = nlohmann::ordered_json;
    // This JSON type keeps keys in the order they are added, so the order of the statements below
    // is the order in the dump.
    oj out;
    out["scene"] = e.sceneName();
    oj objects = oj::array();
    e.forEachObject([&](SceneObject& o) {
        oj j;
        j["path"] = o.path();
        j["name"] = o.name();
        j["tag"] = o.tag();
        j["active"] = o.activeSelf();
        j["activeInHierarchy"] = o.activeInHierarchy();
        if (o.drawLayer() == SceneObject::DrawLayer::Top) j["drawLayer"] = "top";
        j["position"] = FieldCodec<Vec3>::write(o.position());
        if (o.isUI()) j["ui"] = true;
        // "trigger" is present even when there is none, as null, while "drawLayer", "ui",
        // "drawOrder" and "bindings" appear only where they apply. The size is the distance
        // between the box's edges.
        if (Ref<BoxTrigger> t = o.trigger()) {
            Vec2 mn, mx;
            t->box(mn, mx);
            j["trigger"] = {{"size", FieldCodec<Vec2>::write({mx.x - mn.x, mx.y - mn.y})}, {"enabled", t->enabled()}};
        } else {
            j["trigger"] = nullptr;
        }
        if (Ref<SpriteDisplay> s = o.sprite()) j["drawOrder"] = s->order;
        oj comps = oj::array();
        oj bindings = oj::array();
        for (const Ref<Component>& r : o.components()) {
            Component* c = r.get();
            if (!c) continue;
            // Every field as it stands, in the order the class lists them.
            oj fields = oj::object(), references = oj::array();
            for (const FieldInfo& f : c->classInfo().fields) {
                // A field without a getter is still listed, as null.
                fields[f.name] = f.get ? f.get(*c) : oj();
                // Names the fields that hold references, so a null among them can be told from a
                // plain null value.
                if (f.reference) references.push_back(f.name);
            }
            comps.push_back({{"class", c->className()}, {"enabled", c->enabled()}, {"fields", fields},
                             {"references", references}});
            // Repeats each button's click binding at object level, taken from the fields already
            // written above.
            if (dynamic_cast<Button*>(c)) bindings.push_back(fields["onClick"]);
        }
        j["components"] = comps;
        if (!bindings.empty()) j["bindings"] = bindings;
        objects.push_back(j);
    });
    out["objects"] = objects;
    return out;
}

}  // namespace yt
