#include "platform/settings_store.h"

#include <algorithm>
#include <cstdlib>

#include <nlohmann/json.hpp>

namespace yt {

using nlohmann::json;

namespace {
// What kind of value a kept setting holds, from its declaration.
enum class Kind { Flag, Text, Number };
Kind kindOf(std::string_view name, double& lo, double& hi) {
    for (const setting::Number& n :
         {setting::musicVolume, setting::soundVolume, setting::voiceVolume, setting::idleHint})
        if (n.name == name) {
            lo = n.lo;
            hi = n.hi;
            return Kind::Number;
        }
    for (const setting::Flag& f : {setting::music, setting::tapToPlay})
        if (f.name == name) return Kind::Flag;
    return Kind::Text;
}
bool kept(const std::string& key) {
    return std::find(kKeptSettings.begin(), kKeptSettings.end(), key) != kKeptSettings.end();
}
}  // namespace

std::string keptSettingsText(const Settings& s) {
    json out = json::object();
    out["version"] = kKeptVersion;
    for (std::string_view name : kKeptSettings) {
        std::string key(name);
        if (!s.has(key)) continue;
        double lo = 0, hi = 0;
        Kind k = kindOf(name, lo, hi);
        if (k == Kind::Flag) out[key] = s.flag(key, false);
        else if (k == Kind::Number) out[key] = s.number(key, lo, lo, hi);
        else out[key] = s.text(key);
    }
    return out.dump(2) + "\n";
}

std::string readKeptSettings(const std::string& text, Settings& into) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception&) { return "it is not JSON"; }
    if (!doc.is_object()) return "it is not a JSON object";
    if (!doc.contains("version") || doc["version"] != kKeptVersion)
        return "it is of another version (" + (doc.contains("version") ? doc["version"].dump() : "none") + ", not " +
               std::to_string(kKeptVersion) + ")";
    std::vector<std::string> bad;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        const json& v = it.value();
        if (key == "version") continue;
        if (!kept(key)) {
            bad.push_back("unknown \"" + key + "\"");
            continue;
        }
        double lo = 0, hi = 0;
        Kind k = kindOf(key, lo, hi);
        if (k == Kind::Flag && v.is_boolean()) into.set(key, v.dump());
        else if (k == Kind::Number && v.is_number() && v.get<double>() >= lo && v.get<double>() <= hi)
            into.set(key, v.dump());
        else if (k == Kind::Text && v.is_string()) into.set(key, v.get<std::string>());
        else bad.push_back("\"" + key + "\" is " + v.dump());
    }
    std::string out;
    for (const std::string& b : bad) out += (out.empty() ? "" : ", ") + b;
    return out;
}

std::string SettingsStore::defaultDir() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/yumtown";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::string(home) + "/.config/yumtown";
    return {};
}

void SettingsStore::load(Settings& s) {
    std::string text, why;
    if (!readStoredSettings(dir_, text, why)) {
        log_("the grown-ups' settings cannot be read (" + why + "); the game starts with its own");
        return;
    }
    if (text.empty()) return;
    std::string wrong = readKeptSettings(text, kept_);
    if (!wrong.empty()) log_("the grown-ups' settings are not all sound (" + wrong + "); that is left out");
    for (std::string_view name : kKeptSettings)
        if (kept_.has(std::string(name))) s.set(std::string(name), kept_.text(std::string(name)));
}

void SettingsStore::keep(const std::string& key, const std::string& value) {
    kept_.set(key, value);
    std::string why;
    if (writeStoredSettings(dir_, keptSettingsText(kept_), why) || saveReported_) return;
    saveReported_ = true;
    log_("the grown-ups' settings cannot be kept (" + why + "); the game plays on");
}

}  // namespace yt
