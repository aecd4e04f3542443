/*
 * Turns the grown-ups' choices into JSON text and back, and holds them while the game runs. The
 * kKeptSettings table drives both directions, with std::visit picking each entry's type.
 * SettingsStore gathers the choices in its own kept_, apart from the running Settings: load fills
 * both, while keep changes kept_ alone and writes it out whole. So load has to come before keep,
 * or earlier choices would be missing from the text that replaces them.
 */
#include "platform/settings_store.h"

#include <algorithm>
#include <cstdlib>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace yt {

using nlohmann::json;

namespace {
const KeptSetting* keptNamed(const std::string& key) {
    for (const KeptSetting& k : kKeptSettings)
        if (nameOf(k) == key) return &k;
    return nullptr;
}
// The stored form of a value of `k`.
json stored(const Settings& s, const KeptSetting& k) {
    return std::visit([&](const auto& d) { return json(s.get(d)); }, k);
}
}  // namespace

std::string_view nameOf(const KeptSetting& k) {
    return std::visit([](const auto& d) { return d.name; }, k);
}

std::string valueOf(const Settings& s, const KeptSetting& k) {
    json v = stored(s, k);
    // dump() would put quotes around a text, so a string is taken out bare: de, not "de". Numbers
    // and flags come out of dump() as 0.5 or true.
    return v.is_string() ? v.get<std::string>() : v.dump();
}

std::string keptSettingsText(const Settings& s) {
    json out = json::object();
    out["version"] = kKeptVersion;
    // A setting that was never set is left out rather than written with its default, so a default
    // changed later still takes effect here.
    for (const KeptSetting& k : kKeptSettings)
        if (std::string key(nameOf(k)); s.has(key)) out[key] = stored(s, k);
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
        const KeptSetting* k = keptNamed(key);
        if (!k) {
            bad.push_back("unknown \"" + key + "\"");
            continue;
        }
        // Each kind accepts only its own JSON type, so "true" in quotes fails for a Flag. A Number
        // must also lie within lo and hi, both ends included; one outside is reported, not
        // clamped.
        bool sound = std::visit(
            [&](const auto& d) {
                using D = std::decay_t<decltype(d)>;
                if constexpr (std::is_same_v<D, setting::Flag>) return v.is_boolean();
                else if constexpr (std::is_same_v<D, setting::Number>)
                    return v.is_number() && v.get<double>() >= d.lo && v.get<double>() <= d.hi;
                else return v.is_string();
            },
            *k);
        if (sound) into.set(key, v.is_string() ? v.get<std::string>() : v.dump());
        else bad.push_back("\"" + key + "\" is " + v.dump());
    }
    std::string out;
    for (const std::string& b : bad) out += (out.empty() ? "" : ", ") + b;
    return out;
}

std::string SettingsStore::defaultDir() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // Only an absolute path counts: with XDG_CONFIG_HOME unset, empty or relative, HOME is tried
    // under the same test.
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
    for (const KeptSetting& k : kKeptSettings)
        if (std::string key(nameOf(k)); kept_.has(key)) s.set(key, kept_.text(key));
}

void SettingsStore::keep(const std::string& key, const std::string& value) {
    kept_.set(key, value);
    std::string why;
    // The write is tried on every call; saveReported_ only silences the log after the first
    // failure, and a later success does not reset it.
    if (writeStoredSettings(dir_, keptSettingsText(kept_), why) || saveReported_) return;
    saveReported_ = true;
    log_("the grown-ups' settings cannot be kept (" + why + "); the game plays on");
}

}  // namespace yt
