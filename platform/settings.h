// Settings: named values the game reads at run time (the feed's host, network
// limits). They come from content/settings.json, a flat JSON object of texts,
// numbers and booleans, then from a --config file, then from command-line
// options such as --feed-host; a later source wins. A key "comment" holds
// notes for the reader (JSON has no comments) and is no setting.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/setting_names.h"

namespace yt {

class Settings {
public:
    void set(const std::string& key, std::string value) { values_[key] = std::move(value); }
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    std::string text(const std::string& key, const std::string& fallback = "") const;
    bool flag(const std::string& key, bool fallback) const;  // true/false; anything else gives the fallback
    // A number in [lo, hi]; anything else is reported and gives the fallback.
    double number(const std::string& key, double fallback, double lo, double hi) const;
    // A declared setting (platform/setting_names.h), with its own default and range.
    bool get(const setting::Flag& s) const { return flag(std::string(s.name), s.fallback); }
    std::string get(const setting::Text& s) const { return text(std::string(s.name), std::string(s.fallback)); }
    double get(const setting::Number& s) const { return number(std::string(s.name), s.fallback, s.lo, s.hi); }
    // Reads a settings file over the values already set. A missing file reads
    // as empty when `optional`; otherwise it, and a malformed one, is an error.
    bool load(const std::string& path, bool optional, std::string& error);
    // Where bad values are reported (the engine's content errors).
    void setReporter(std::function<void(const std::string&)> fn) { report_ = std::move(fn); }

private:
    std::map<std::string, std::string> values_;
    std::function<void(const std::string&)> report_;
};

}  // namespace yt
