// Settings of the build and the run: content/settings.json, then the file of
// --config, then options of the command line, each overriding the last.
// No id, key or host is written in code; they all come from here.
#pragma once

#include <map>
#include <string>

namespace yt {

class Settings {
public:
    // Merges a JSON object of the file into the settings; false (and a message) on errors.
    bool loadFile(const std::string& path, std::string& error);
    void set(const std::string& key, const std::string& value) { values_[key] = value; }
    std::string get(const std::string& key, const std::string& fallback = "") const;
    bool flag(const std::string& key, bool fallback) const;
    double number(const std::string& key, double fallback) const;
    bool has(const std::string& key) const { return values_.count(key) != 0; }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace yt
