#include "platform/settings.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace yt {

bool Settings::loadFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the settings '" + path + "'";
        return false;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        error = "the settings '" + path + "' are not valid JSON: " + e.what();
        return false;
    }
    if (!doc.is_object()) {
        error = "the settings '" + path + "' must be a JSON object";
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto& v = it.value();
        if (v.is_string()) values_[it.key()] = v.get<std::string>();
        else if (v.is_boolean()) values_[it.key()] = v.get<bool>() ? "true" : "false";
        else if (v.is_number()) values_[it.key()] = v.dump();
        else if (!v.is_null()) {
            error = "the setting '" + it.key() + "' in '" + path + "' must be a text, a number or true/false";
            return false;
        }
    }
    return true;
}

std::string Settings::get(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool Settings::flag(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    return it->second == "true" || it->second == "1" || it->second == "yes";
}

double Settings::number(const std::string& key, double fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    try {
        return std::stod(it->second);
    } catch (...) {
        return fallback;
    }
}

}  // namespace yt
