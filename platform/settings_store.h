// What a grown-up sets in the grown-ups' corner, kept from one launch to the
// next: only those choices (no identifier, no play history), as one small
// JSON object {"version": 1, "language": "de", ...}. Natively in a folder's
// settings.json (written to a temporary file, then renamed, so a crash never
// leaves half a file); in the browser in localStorage. They go over
// content/settings.json and under --config and the command line.
//
// A stored file that is broken, of another version, or holds unknown keys or
// wrong types is reported once and read key by key: what is sound is kept,
// and the next save writes a whole sound file. A place that cannot be written
// is reported once; the game plays on.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/settings.h"

namespace yt {

// The settings the corner sets and the store keeps. A new row of the corner
// that sets a new setting adds its declaration here.
using KeptSetting = std::variant<setting::Flag, setting::Number, setting::Text>;
inline constexpr std::array<KeptSetting, 9> kKeptSettings{
    KeptSetting{setting::language},    KeptSetting{setting::music},       KeptSetting{setting::musicVolume},
    KeptSetting{setting::soundVolume}, KeptSetting{setting::voiceVolume}, KeptSetting{setting::tapToPlay},
    KeptSetting{setting::idleHint},    KeptSetting{setting::switchScan},  KeptSetting{setting::reducedMotion},
};
std::string_view nameOf(const KeptSetting& k);
// Its value now (its default when unset) as the store writes it: "true", "0.5", "de".
std::string valueOf(const Settings& s, const KeptSetting& k);
inline constexpr int kKeptVersion = 1;

// The kept settings as the stored text, and back: `read` sets in `into` every
// sound kept setting of `text` and returns what was wrong with the rest ("" if
// nothing), in one line.
std::string keptSettingsText(const Settings& s);
std::string readKeptSettings(const std::string& text, Settings& into);

// Where this device keeps them. Natively `dir` is a folder ($XDG_CONFIG_HOME/
// yumtown, else ~/.config/yumtown); the browser keeps them in localStorage
// whatever `dir` says.
class SettingsStore {
public:
    using Log = std::function<void(const std::string&)>;
    SettingsStore(std::string dir, Log log) : dir_(std::move(dir)), log_(std::move(log)) {}
    static std::string defaultDir();  // empty when there is no home to keep them in

    void load(Settings& s);  // the kept ones set in `s` too; problems reported once
    // A grown-up's choice: kept with the others and saved (a place that cannot
    // be written is reported once).
    void keep(const std::string& key, const std::string& value);
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
    Log log_;
    Settings kept_;
    bool saveReported_ = false;
};

// The device's side, one implementation natively and one in the browser.
// Reading: false with `why` when something is there but cannot be read;
// true with `text` empty when nothing is stored yet.
bool readStoredSettings(const std::string& dir, std::string& text, std::string& why);
bool writeStoredSettings(const std::string& dir, const std::string& text, std::string& why);

}  // namespace yt
