// Assets the scenes refer to by name: sprites (content/art and the folders
// below it), animation clips (content/clips and the folders below it) and the
// lengths of sound clips (content/sounds/sounds.json).
// Pictures made at run time (downloaded images) become sprites too.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"

namespace yt {

class Engine;

struct SpriteAsset {
    std::string name;
    std::string file;                  // PNG below the rendered art folder; empty for run-time pictures
    float x = 0, y = 0, w = 0, h = 0;  // rectangle in pixels
    Vec2 pivot{0.5f, 0.5f};            // fractions of the size from the bottom-left corner, y up
    float pixelsPerUnit = 100;
    uint64_t id = 0;  // unique, for texture caches
    int imageWidth = 0, imageHeight = 0;
    std::shared_ptr<const std::vector<uint8_t>> rgba;  // run-time pictures: RGBA8 pixels
    std::shared_ptr<const std::string> encoded;        // or fetched ones: their PNG or JPEG bytes

    // Size of the bounds in world units.
    Vec2 boundsSize() const { return {w / pixelsPerUnit, h / pixelsPerUnit}; }
};
using Sprite = std::shared_ptr<const SpriteAsset>;

struct ClipKey {
    float t = 0;
    bool fromStart = false;  // null in the file: the value the object had when the clip began
    float v[4] = {0, 0, 0, 0};
    std::string sprite;
};

struct ClipTrack {
    std::string path;      // child below the animated object ("" for the object itself)
    std::string property;  // position, offset, scale, rotation, color, alpha, sprite, active
    std::vector<ClipKey> keys;
};

struct AnimationClip {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::vector<ClipTrack> tracks;
};
using Clip = std::shared_ptr<const AnimationClip>;

class Assets {
public:
    Assets(Engine& engine, std::string contentDir);

    Sprite sprite(const std::string& name);  // null and a content error when unknown
    bool hasSprite(const std::string& name) const;
    Sprite makeSprite(std::string name, int width, int height, std::shared_ptr<const std::vector<uint8_t>> rgba,
                      Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
    // A fetched picture kept as its file's bytes: the texture that draws it
    // decodes them, so that its pixels are held once, in the texture.
    Sprite makeEncodedSprite(std::string name, int width, int height, std::shared_ptr<const std::string> encoded);
    Clip clip(const std::string& name);  // from content/clips/<name>.json
    // Parses a clip given in a scene file (an object) or names one (a string).
    // Made for nlohmann::json only (assets.cpp): a template so that this header
    // needs no JSON header.
    template <class Json>
    Clip clipFromJson(const Json& v, const std::string& where, std::string& error);
    float soundSeconds(const std::string& clip) const;  // 1 s when unknown
    bool hasSound(const std::string& clip) const;
    bool hasVoices(const std::string& clip) const;   // spoken in another language too ("de/<clip>")
    bool soundLoops(const std::string& clip) const;  // sounds.json says the sound is meant to loop
    std::string soundFile(const std::string& clip) const;
    const std::map<std::string, Sprite>& sprites() const { return sprites_; }

private:
    void loadIndexes();
    Engine& engine_;
    std::string dir_;
    std::map<std::string, Sprite> sprites_;
    std::map<std::string, Clip> clips_;
    std::map<std::string, std::string> clipFiles_;  // clip name -> its file, any folder
    struct SoundInfo {
        std::string file;
        float seconds = 1;
        bool loop = false;
    };
    std::map<std::string, SoundInfo> sounds_;
    uint64_t nextId_ = 1;
};

}  // namespace yt
