/*
 * Indexes the game's sprites, clips and sounds by name and hands them out on request. Construction
 * scans the content folder once, recording sprite sizes, clip paths and sound lengths in maps that
 * the later lookups read. Clip files are parsed when asked for by name and then shared from a
 * cache. Sprites made at run time take ids from the same counter but stay out of the name map.
 * Problems found in the content go to the engine as messages, and loading carries on with the
 * rest.
 */
#include "platform/assets.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "platform/engine.h"
#include "platform/language.h"

namespace yt {

namespace fs = std::filesystem;
using nlohmann::json;

Assets::Assets(Engine& engine, std::string contentDir) : engine_(engine), dir_(std::move(contentDir)) { loadIndexes(); }

namespace {
json readJson(const fs::path& p, std::string& error) {
    std::ifstream in(p);
    // A file that can't be opened gives null JSON and leaves `error` empty; one that can't be
    // parsed gives null and a message. Callers tell the two apart by `error`.
    if (!in) return json();
    try {
        return json::parse(in);
    } catch (const json::exception& e) {  // not only syntax: a number too large for a double, too
        error = p.filename().string() + " is not valid JSON: " + e.what();
        return json();
    }
}
// Pixel size from an SVG's width and height attributes ("240", "240px").
bool svgSize(const fs::path& p, float& w, float& h) {
    pugi::xml_document doc;
    if (!doc.load_file(p.c_str())) return false;
    pugi::xml_node svg = doc.child("svg");
    w = svg.attribute("width").as_float(0);
    h = svg.attribute("height").as_float(0);
    // A missing attribute reads as 0, so an SVG without both sizes is turned down and loadIndexes
    // makes no sprite from it.
    return w > 0 && h > 0;
}
}  // namespace

void Assets::loadIndexes() {
    if (dir_.empty()) return;
    // The art folder and each folder directly below it (one a level) hold
    // SVGs and a sprites.json with their sizes and pivots; sprite names are
    // the file names, one name for the whole game.
    fs::path art = fs::path(dir_) / "art";
    // The art folder comes first, so on a shared name its sprite wins over a level's.
    std::vector<fs::path> folders{art};
    std::error_code ec;
    if (fs::is_directory(art, ec)) {
        std::vector<fs::path> below;
        for (const auto& e : fs::directory_iterator(art, ec))
            if (e.is_directory()) below.push_back(e.path());
        // Directories are listed in no fixed order; sorting keeps the winner of a shared name, and
        // the ids, the same from run to run.
        std::sort(below.begin(), below.end());
        folders.insert(folders.end(), below.begin(), below.end());
    }
    std::map<std::string, std::string> where;  // sprite name -> the folder that has it, for messages
    auto add = [&](const std::shared_ptr<SpriteAsset>& s, const std::string& folder) {
        auto [it, fresh] = where.emplace(s->name, folder);
        if (!fresh) {
            if (it->second != folder)
                engine_.contentError(folder + ": sprite '" + s->name + "' is drawn in " + it->second +
                                     " already; this one is left out");
            return;
        }
        s->id = nextId_++;
        sprites_[s->name] = s;
    };
    for (const fs::path& folder : folders) {
        std::string shown = fs::relative(folder, dir_, ec).generic_string();
        std::string err;
        json index = readJson(folder / "sprites.json", err);
        if (!err.empty()) engine_.contentError(shown + "/" + err);
        if (index.is_object()) {
            for (auto it = index.begin(); it != index.end(); ++it) {
                const json& v = it.value();
                auto s = std::make_shared<SpriteAsset>();
                s->name = it.key();
                s->file = it.key() + ".png";
                // Kinds are checked before reading because get() throws on a wrong one. A field
                // that fails keeps the SpriteAsset's default, and an entry that isn't an object
                // still yields a sprite.
                if (v.contains("size") && v["size"].is_array() && v["size"].size() == 2 && v["size"][0].is_number() &&
                    v["size"][1].is_number()) {
                    s->w = v["size"][0].get<float>();
                    s->h = v["size"][1].get<float>();
                }
                if (v.contains("pivot") && v["pivot"].is_array() && v["pivot"].size() == 2 &&
                    v["pivot"][0].is_number() && v["pivot"][1].is_number())
                    s->pivot = {v["pivot"][0].get<float>(), v["pivot"][1].get<float>()};
                if (v.contains("ppu") && v["ppu"].is_number()) s->pixelsPerUnit = v["ppu"].get<float>();
                s->imageWidth = static_cast<int>(s->w);
                s->imageHeight = static_cast<int>(s->h);
                add(s, shown);
            }
        }
        std::vector<fs::path> svgs;
        for (const auto& e : fs::directory_iterator(folder, ec))
            if (e.path().extension() == ".svg") svgs.push_back(e.path());
        std::sort(svgs.begin(), svgs.end());
        for (const fs::path& p : svgs) {
            std::string name = p.stem().string();
            if (index.is_object() && index.contains(name)) continue;
            float w, h;
            if (!svgSize(p, w, h)) continue;
            auto s = std::make_shared<SpriteAsset>();
            s->name = name;
            s->file = name + ".png";
            s->w = w;
            s->h = h;
            s->imageWidth = static_cast<int>(w);
            s->imageHeight = static_cast<int>(h);
            add(s, shown);
        }
    }
    // Clips: content/clips and the folders directly below it, one name for the whole game.
    fs::path clips = fs::path(dir_) / "clips";
    std::vector<fs::path> clipFolders{clips};
    if (fs::is_directory(clips, ec))
        for (const auto& e : fs::directory_iterator(clips, ec))
            if (e.is_directory()) clipFolders.push_back(e.path());
    // The top folder stays in front and only those below it are sorted, so its clips win over a
    // subfolder's of the same name.
    std::sort(clipFolders.begin() + 1, clipFolders.end());
    for (const fs::path& folder : clipFolders) {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(folder, ec))
            if (e.path().extension() == ".json") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) {
            auto [it, fresh] = clipFiles_.emplace(f.stem().string(), f.string());
            if (!fresh)
                engine_.contentError(fs::relative(f, dir_, ec).generic_string() + ": clip '" + it->first + "' is in " +
                                     fs::relative(it->second, dir_, ec).generic_string() +
                                     " already; this one is left out");
        }
    }
    std::string err;
    json sounds = readJson(fs::path(dir_) / "sounds" / "sounds.json", err);
    if (sounds.is_object())
        for (auto it = sounds.begin(); it != sounds.end(); ++it) {
            const json& v = it.value();
            SoundInfo info;
            info.file = v.is_object() && v.contains("file") && v["file"].is_string() ? v["file"].get<std::string>()
                                                                                     : it.key() + ".ogg";
            if (v.is_object() && v.contains("seconds") && v["seconds"].is_number())
                info.seconds = v["seconds"].get<float>();
            else engine_.contentError("sounds/sounds.json: \"" + it.key() + "\" has no length in seconds; taken as 1");
            info.loop = v.is_object() && v.contains("loop") && v["loop"].is_boolean() && v["loop"].get<bool>();
            sounds_[it.key()] = info;
        }
    if (!err.empty()) engine_.contentError("sounds/" + err);
}

bool Assets::hasSprite(const std::string& name) const { return sprites_.count(name) != 0; }

// A picture with words on it (the "AD" marks) may have one for the language: NAME.<code>.
Sprite Assets::sprite(const std::string& name) {
    // With language code "xx", "ad" is looked up as "ad.xx" first, and the plain picture serves
    // when there is none. English goes straight to the plain name.
    if (engine_.language() != "en")
        if (auto own = sprites_.find(name + "." + engine_.language()); own != sprites_.end()) return own->second;
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return it->second;
    engine_.contentError("no sprite named '" + name + "'");
    return nullptr;
}

Sprite Assets::makeSprite(std::string name, int width, int height, std::shared_ptr<const std::vector<uint8_t>> rgba,
                          Vec2 pivot, float pixelsPerUnit) {
    // The sprite isn't entered in sprites_, so sprite() can't find it and its name may repeat; it
    // lives as long as someone holds it. The pixels are shared, not copied.
    auto s = std::make_shared<SpriteAsset>();
    s->name = std::move(name);
    s->w = static_cast<float>(width);
    s->h = static_cast<float>(height);
    s->imageWidth = width;
    s->imageHeight = height;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit;
    s->rgba = std::move(rgba);
    s->id = nextId_++;
    return s;
}

Sprite Assets::makeEncodedSprite(std::string name, int width, int height, std::shared_ptr<const std::string> encoded) {
    // makeSprite hands out a pointer to const, but the object was made non-const and has no other
    // holder yet, so it may still be filled in. It carries the encoded bytes in place of pixels.
    auto s = std::const_pointer_cast<SpriteAsset>(makeSprite(std::move(name), width, height, nullptr));
    s->encoded = std::move(encoded);
    return s;
}

float Assets::soundSeconds(const std::string& clip) const {
    auto it = sounds_.find(clip);
    return it == sounds_.end() ? 1.0f : it->second.seconds;
}

bool Assets::hasSound(const std::string& clip) const { return sounds_.count(clip) != 0; }

bool Assets::hasVoices(const std::string& clip) const {
    // Looks for keys such as "xx/hello" in the languages other than English. True means that some
    // language has a recording, not that the current one does.
    for (const Language& l : kLanguages)
        if (l.code != "en" && sounds_.count(std::string(l.code) + "/" + clip)) return true;
    return false;
}

bool Assets::soundLoops(const std::string& clip) const {
    auto it = sounds_.find(clip);
    return it != sounds_.end() && it->second.loop;
}

std::string Assets::soundFile(const std::string& clip) const {
    auto it = sounds_.find(clip);
    if (it == sounds_.end()) return {};
    return (fs::path(dir_) / "sounds" / it->second.file).string();
}

// ---- clips ------------------------------------------------------------------------------------

Clip Assets::clip(const std::string& name) {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    std::string err;
    // The name is passed as a JSON string, so clipFromJson loads and caches the clip. Failures
    // aren't cached: a later request tries the file again and reports again.
    Clip c = clipFromJson(json(name), "clip '" + name + "'", err);
    if (!err.empty()) engine_.contentError(err);
    return c;
}

// Takes a clip's name, a whole clip as an object, or null for none. `error` may be filled even
// when a clip is returned, as a bad track or key is dropped and the rest kept; a later problem
// replaces the message of an earlier one.
template <class Json>
Clip Assets::clipFromJson(const Json& value, const std::string& where, std::string& error) {
    const json& v = value;
    if (v.is_null()) return nullptr;
    json doc;
    std::string name;
    if (v.is_string()) {
        name = v.get<std::string>();
        auto it = clips_.find(name);
        if (it != clips_.end()) return it->second;
        auto file = clipFiles_.find(name);
        std::string perr;
        if (file != clipFiles_.end()) doc = readJson(file->second, perr);
        if (!perr.empty()) {
            error = "clips/" + perr;
            return nullptr;
        }
        if (doc.is_null()) {
            error = "no clip named '" + name + "' (clips/" + name + ".json)";
            return nullptr;
        }
    } else if (v.is_object()) {
        doc = v;
    } else {
        error = "expected a clip name or a clip object";
        return nullptr;
    }
    // A value of an unexpected kind anywhere below (a text for a time, a
    // number for a path) ends the clip with a message, not an exception.
    try {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = name.empty() ? doc.value("name", std::string("inline")) : name;
        clip->loop = doc.value("loop", false);
        float last = 0;
        if (!doc.contains("tracks") || !doc["tracks"].is_array()) {
            error = where + ": a clip needs a list \"tracks\"";
            return nullptr;
        }
        for (const json& tj : doc["tracks"]) {
            ClipTrack t;
            t.path = tj.value("path", "");
            t.property = tj.value("property", "");
            static const char* props[] = {"position", "offset", "scale",  "rotation", "color",
                                          "alpha",    "fill",   "sprite", "active",   "order"};
            // The list has to match propertyOf's in the animation code: a name accepted only here
            // would load but move nothing.
            if (std::find(std::begin(props), std::end(props), t.property) == std::end(props)) {
                error = where + ": clip track with unknown property \"" + t.property + "\"";
                continue;
            }
            if (!tj.contains("keys") || !tj["keys"].is_array()) continue;
            for (const json& kj : tj["keys"]) {
                if (!kj.is_array() || kj.size() != 2 || !kj[0].is_number()) {
                    error = where + ": clip keys are [time, value]";
                    continue;
                }
                ClipKey k;
                k.t = kj[0].get<float>();
                const json& val = kj[1];
                // Null stands for the value at the clip's start. A single number fills three
                // places, so a scale of 0.5 becomes 0.5, 0.5, 0.5; one-value properties such as
                // alpha read only the first.
                if (val.is_null()) k.fromStart = true;
                else if (val.is_boolean()) k.v[0] = val.get<bool>() ? 1.f : 0.f;
                else if (val.is_number()) k.v[0] = k.v[1] = k.v[2] = val.get<float>();
                else if (val.is_string()) k.sprite = val.get<std::string>();
                else if (val.is_array()) {
                    for (size_t i = 0; i < val.size() && i < 4; ++i) {
                        if (!val[i].is_number()) {
                            error = where + ": clip key values are numbers, or lists of numbers";
                            break;
                        }
                        k.v[i] = val[i].get<float>();
                    }
                    // Three numbers leave out alpha, so the colour is made opaque.
                    if (t.property == "color" && val.size() == 3) k.v[3] = 1;
                }
                // A single rotation number turns about z alone: 90 becomes 0, 0, 90, undoing the
                // copies made for numbers above.
                if (t.property == "rotation" && val.is_number()) k.v[0] = k.v[1] = 0, k.v[2] = val.get<float>();
                last = std::max(last, k.t);
                t.keys.push_back(k);
            }
            // applyClip scans forward for the keys around a time, which works only in time order;
            // the file may list them otherwise.
            std::sort(t.keys.begin(), t.keys.end(), [](const ClipKey& a, const ClipKey& b) { return a.t < b.t; });
            clip->tracks.push_back(std::move(t));
        }
        // Without a duration the clip ends at its last key: tracks ending at 0.5 and 2 give 2.
        clip->duration = doc.value("duration", last);
        // Inline clips leave `name` empty, so they are not cached and are built anew each time.
        if (!name.empty()) clips_[name] = clip;
        return clip;
    } catch (const json::exception& e) {
        error = where + ": " + e.what();
        return nullptr;
    }
}

// The template's body is in this source file, so other files can link only to versions
// instantiated here; another JSON type would need a line of its own.
template Clip Assets::clipFromJson<json>(const json&, const std::string&, std::string&);

}  // namespace yt
