// Field codecs: how a scene file's value becomes a component's field (read),
// and how the field is written back as a scene file would give it (write:
// references as object paths, sprites and clips by name), for dumps. The
// registry (component.h) only says what a field holds; the file format lives
// here.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/assets.h"
#include "platform/component.h"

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

// Sets the field of `c` from a scene file value; returns an error text or "".
std::string readField(const FieldInfo& f, Component& c, const nlohmann::json& v, LoadContext& ctx);
// The field's value as a scene file would give it.
nlohmann::ordered_json writeField(const FieldInfo& f, const Component& c);
// What the field takes, for messages: "a whole number", "a list of a sprite name", ...
std::string expectedText(const FieldInfo& f);

std::string typeName(const nlohmann::json& v);
// A float as the shortest number that reads back as the same float (0.1, not 0.10000000149011612).
nlohmann::ordered_json floatJson(float f);
nlohmann::ordered_json vectorJson(Vec2 v);
nlohmann::ordered_json vectorJson(Vec3 v);
// `minN` to `maxN` numbers into `out`; an error text or "".
std::string readVector(float* out, int minN, int maxN, const nlohmann::json& v);

}  // namespace yt
