/*
 * Turns a scene's JSON file into live objects in steps that must keep their order. load parses the
 * document, createObject walks the tree making objects and attaching their components, setFields
 * then fills the components in, and creation calls come last, when the fields are set. One Reading
 * carries the parsed document and the lists of created objects and waiting components between
 * these steps. Mistakes in the content are reported through error and the rest still loads; load
 * returns false only when the file cannot be read or parsed, or has no list of objects.
 */
#include "platform/scene_loader.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <initializer_list>
#include <vector>

#include "platform/engine.h"
#include "platform/field_codecs.h"
#include "platform/ui.h"

namespace yt {

using nlohmann::json;

// No dot or slash passes, so a valid name given to scenePath cannot lead out of the scenes folder:
// "level_1" is accepted, "../level_1" is not. The cast is needed because isalnum is undefined for
// negative characters.
bool SceneLoader::validName(const std::string& name) {
    if (name.empty() || name.size() > 100) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ')) return false;
    return true;
}

std::string SceneLoader::scenePath(const std::string& contentDir, const std::string& name) {
    return contentDir + "/scenes/" + name + ".json";
}

// The objects of a file are made first, then the components' fields are set,
// so that a field may name any object of the file, wherever it stands.
struct SceneLoader::Reading {
    // entry points into doc, so the document must stay unchanged until setFields has run; the
    // component is held by Ref and may be gone by then, in which case it is skipped.
    struct Pending {
        Ref<Component> component;
        const json* entry;
        std::string where;
    };
    static constexpr int kMaxDepth = 64;  // objects nested deeper are skipped (and reported)

    Engine& engine;
    std::string file;
    json doc;
    std::vector<Pending> pending;
    std::vector<ObjectRef> created;

    // where is empty for a problem with the whole file. A full line reads: scenes/menu.json:
    // object 'Board/Title': unknown key "colour".
    void error(const std::string& where, const std::string& text) {
        engine.contentError(file + (where.empty() ? "" : ": " + where) + ": " + text);
    }
    // Every key of `entry` that is not one of `known`.
    void checkKeys(const json& entry, std::initializer_list<const char*> known, const std::string& where) {
        // Reports without stopping. The entry must be a JSON object, since key() throws on other
        // kinds; the callers test that first.
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (std::none_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }))
                error(where, "unknown key \"" + it.key() + "\"");
    }

    bool readDocument(std::istream& in);
    void createObject(const json& entry, ObjectRef parent, const std::string& parentPath, int depth);
    void readLooks(SceneObject& o, const json& entry, const std::string& where);
    void readRect(SceneObject& o, const json& u, const std::string& where);
    void readTransform(SceneObject& o, const json& entry, const std::string& where);
    void attachComponents(SceneObject& o, const json& list, const std::string& where);
    void setFields(const Pending& p);
};

bool SceneLoader::load(const std::string& sceneName, bool create) {
    Reading r{engine_, "scenes/" + sceneName + ".json", {}, {}, {}};
    std::ifstream in(scenePath(engine_.contentDir(), sceneName));
    if (!in) {
        r.error("", "cannot be read");
        return false;
    }
    if (!r.readDocument(in)) return false;

    // Put back rather than cleared, so a load started inside another leaves the outer one still
    // marked as loading.
    bool wasLoading = engine_.loading_;
    engine_.loading_ = true;
    for (const json& entry : r.doc["objects"]) {
        // One try for each top-level entry: a throw gives up the rest of that entry's tree, but
        // objects already made from it stay and their attached components still get their fields.
        try {
            r.createObject(entry, {}, "", 0);
        } catch (const json::exception& e) {  // a value of a kind no check above expected: the rest loads
            r.error("objects", std::string("an object entry that could not be read: ") + e.what());
        }
    }
    for (const Reading::Pending& p : r.pending) r.setFields(p);
    engine_.loading_ = wasLoading;

    // Creation calls, in file order, for every object that is active; the
    // hidden ones get theirs when first shown.
    if (!create) return true;
    // Each ref is looked up again at its turn, since a creation call may have removed a later
    // object. activeInHierarchy also leaves out an object whose own flag is on under a hidden
    // parent.
    for (ObjectRef ref : r.created)
        if (SceneObject* o = ref.get(); o && o->activeInHierarchy()) engine_.createComponents(*o);
    return true;
}

bool SceneLoader::Reading::readDocument(std::istream& in) {
    try {
        doc = json::parse(in);
    } catch (const json::exception& e) {  // not only syntax: a number too large for a double, too
        error("", std::string("is not valid JSON: ") + e.what());
        return false;
    }
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        error("", "expected an object with a list \"objects\"");
        return false;
    }
    // "generated": which script writes the file, for the reader; the loader reads past it.
    checkKeys(doc, {"objects", "comment", "generated"}, "");
    return true;
}

void SceneLoader::Reading::createObject(const json& entry, ObjectRef parent, const std::string& parentPath, int depth) {
    std::string at = parentPath.empty() ? "objects" : "object '" + parentPath + "'";
    // Top-level objects are at depth 0, so 64 levels load and the children of the 64th are
    // refused, one report each; this also bounds the recursion.
    if (depth >= kMaxDepth) {
        error("object '" + parentPath + "'", "children nested deeper than " + std::to_string(kMaxDepth) + "; skipped");
        return;
    }
    if (!entry.is_object()) {
        error(at, "expected an object entry, found " + typeName(entry));
        return;
    }
    // A name that is not a text counts as missing. The object is made after this test, so a
    // nameless entry leaves nothing behind and its children are skipped with it.
    std::string name = entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>() : "";
    if (name.empty()) {
        error(at, "an object without a \"name\"");
        return;
    }
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    std::string where = "object '" + path + "'";
    SceneObject& o = engine.createObject(name, parent);
    created.push_back(o.ref());

    checkKeys(entry,
              {"name", "tag", "active", "drawLayer", "position", "rotation", "scale", "ui", "children", "components",
               "comment"},
              where);
    readLooks(o, entry, where);
    // Before readTransform, which writes "position" into the rect when there is one; given both,
    // "position" replaces "pos".
    if (entry.contains("ui")) readRect(o, entry["ui"], where);
    readTransform(o, entry, where);
    if (entry.contains("components")) attachComponents(o, entry["components"], where);
    if (entry.contains("children")) {
        const json& ch = entry["children"];
        if (!ch.is_array()) error(where + ", \"children\"", "expected a list, found " + typeName(ch));
        else
            for (const json& c : ch) createObject(c, o.ref(), path, depth + 1);
    }
}

// The tag, whether it is active, and the layer it draws in.
void SceneLoader::Reading::readLooks(SceneObject& o, const json& entry, const std::string& where) {
    if (entry.contains("tag")) {
        if (entry["tag"].is_string()) o.setTag(entry["tag"].get<std::string>());
        else error(where + ", \"tag\"", "expected a text, found " + typeName(entry["tag"]));
    }
    if (entry.contains("active")) {
        if (entry["active"].is_boolean()) o.active_ = entry["active"].get<bool>();
        else error(where + ", \"active\"", "expected true or false, found " + typeName(entry["active"]));
    }
    if (entry.contains("drawLayer")) {
        // A value that is not a text equals neither name and ends in the error; "scene" sets
        // nothing, the same as leaving the key out.
        const json& l = entry["drawLayer"];
        if (l == "top") o.setDrawLayer(SceneObject::DrawLayer::Top);
        else if (l != "scene")
            error(where + ", \"drawLayer\"", "expected \"scene\" or \"top\", found " +
                                                 (l.is_string() ? "\"" + l.get<std::string>() + "\"" : typeName(l)));
    }
}

void SceneLoader::Reading::readRect(SceneObject& o, const json& u, const std::string& where) {
    // Added before the check, so even a malformed "ui" leaves the object with a rect.
    UIRect& r = o.addRect();
    if (!u.is_object()) {
        error(where + ", \"ui\"", "expected an object, found " + typeName(u));
        return;
    }
    // Leaves out untouched when the key is missing or bad, so the rect keeps its earlier value.
    auto vec2 = [&](const char* key, Vec2& out) {
        if (!u.contains(key)) return;
        float f[2];
        std::string e = readVector(f, 2, 2, u[key]);
        if (e.empty()) out = {f[0], f[1]};
        else error(where + ", \"ui\"." + key, e);
    };
    // Read before the separate anchors so that these can override one side: anchor [0, 1] with
    // anchorMax [1, 1] gives (0, 1) to (1, 1). A malformed anchor is reported and both go to the
    // centre.
    if (u.contains("anchor")) {  // both anchors at once
        Vec2 a{0.5f, 0.5f};
        vec2("anchor", a);
        r.anchorMin = r.anchorMax = a;
    }
    vec2("anchorMin", r.anchorMin);
    vec2("anchorMax", r.anchorMax);
    vec2("pivot", r.pivot);
    vec2("size", r.sizeDelta);
    vec2("pos", r.anchoredPosition);
    checkKeys(u, {"anchor", "anchorMin", "anchorMax", "pivot", "size", "pos"}, where + ", \"ui\"");
}

void SceneLoader::Reading::readTransform(SceneObject& o, const json& entry, const std::string& where) {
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
        // A plain number turns about z, so 90 means the same as [0, 0, 90]; the comma expression
        // stores it and yields the empty text that stands for no error.
        std::string e = rv.is_number() ? (f[2] = rv.get<float>(), std::string{}) : readVector(f, 3, 3, rv);
        if (e.empty()) o.localRotation_ = Quat::euler(f[0], f[1], f[2]);
        else error(where + ", \"rotation\"", "expected an angle about z or [x, y, z] in degrees; " + e);
    }
    if (entry.contains("scale")) {
        const json& sv = entry["scale"];
        if (sv.is_number()) {
            float s = sv.get<float>();
            o.localScale_ = {s, s, s};
        } else {
            // Ones, not zeros as for position: a z left out of the list must not flatten the
            // object.
            float f[3] = {1, 1, 1};
            std::string e = readVector(f, 2, 3, sv);
            if (e.empty()) o.localScale_ = {f[0], f[1], f[2]};
            else error(where + ", \"scale\"", e);
        }
    }
}

// Attaches the components now; their fields are set once every object of the file exists.
void SceneLoader::Reading::attachComponents(SceneObject& o, const json& list, const std::string& where) {
    if (!list.is_array()) {
        error(where + ", \"components\"", "expected a list, found " + typeName(list));
        return;
    }
    for (const json& c : list) {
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
        Ref<Component> ref = engine.attach(o, info->make(), info);
        ref->origin_ = engine.noteSceneFile(file);
        if (c.contains("enabled")) {
            if (c["enabled"].is_boolean()) ref->enabled_ = c["enabled"].get<bool>();
            else error(where + ", component '" + cls + "', \"enabled\"", "expected true or false");
        }
        pending.push_back({ref, &c, where + ", component '" + cls + "'"});
    }
}

void SceneLoader::Reading::setFields(const Pending& p) {
    Component* c = p.component.get();
    if (!c) return;
    LoadContext ctx{engine, file, p.where, ""};
    for (auto it = p.entry->begin(); it != p.entry->end(); ++it) {
        const std::string& key = it.key();
        // Handled in attachComponents or meant for the reader, so they are not looked up as
        // fields.
        if (key == "class" || key == "enabled" || key == "comment") continue;
        const FieldInfo* f = c->classInfo().field(key);
        if (!f) {
            error(p.where, "has no field \"" + key + "\"");
            continue;
        }
        std::string e;
        ctx.field = key;
        try {
            e = readField(*f, *c, it.value(), ctx);
        } catch (const json::exception&) {  // a value of a kind the field's reader did not expect deep inside
            e = "expected " + expectedText(*f) + ", found " + typeName(it.value());
        }
        if (!e.empty()) error(p.where + ", field \"" + key + "\"", e);
    }
    // Done after the loop, when text has its final value from the file. english must take the
    // source before text is overwritten with the translation, or the source would be lost; an
    // empty text is left alone.
    if (auto* t = dynamic_cast<TextLabel*>(c); t && !t->text.empty()) {
        t->english = t->text;
        t->text = engine.text(t->english);
    }
}

}  // namespace yt
