/*
 * Keeps every setting as text in one map and converts it only when it is read. load stores a
 * file's numbers and booleans as their JSON text, so true becomes "true" and reads the same as a
 * value given through set. A missing key quietly gives the fallback, while flag and number first
 * report a value they cannot use.
 */
#include "platform/settings.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace yt {

std::string Settings::text(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool Settings::flag(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (it->second == "true") return true;
    if (it->second == "false") return false;
    if (report_) report_("setting \"" + key + "\" is '" + it->second + "', not true or false");
    return fallback;
}

double Settings::number(const std::string& key, double fallback, double lo, double hi) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    size_t used = 0;
    double v = 0;
    try {
        v = std::stod(it->second, &used);
    } catch (...) { used = 0; }
    // The whole text must be the number: "12px" stops after 2 of 4 characters and is refused.
    // std::stod also accepts "inf" and "nan", hence the finite test.
    if (used == it->second.size() && used > 0 && std::isfinite(v) && v >= lo && v <= hi) return v;
    if (report_)
        report_("setting \"" + key + "\" is '" + it->second + "', not a number from " + nlohmann::json(lo).dump() +
                " to " + nlohmann::json(hi).dump() + "; using " + nlohmann::json(fallback).dump());
    return fallback;
}

// Pass `error` in empty, as the result is false whenever it holds text at the end. Good entries
// are kept even when others are skipped and the result is false.
bool Settings::load(const std::string& path, bool optional, std::string& error) {
    std::error_code ec;
    // The error code keeps exists() from throwing; a path that cannot be examined counts as
    // missing.
    if (optional && !std::filesystem::exists(path, ec)) return true;
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the settings file '" + path + "'";
        return false;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {  // syntax, or a number too large for a double
        error = path + " is not valid JSON: " + e.what();
        return false;
    }
    if (!doc.is_object()) {
        error = path + " should hold one JSON object of settings";
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() == "comment") continue;  // notes for the reader, a text or a list of texts
        const nlohmann::json& v = it.value();
        if (v.is_string()) values_[it.key()] = v.get<std::string>();
        else if (v.is_number() || v.is_boolean()) values_[it.key()] = v.dump();
        else
            error += (error.empty() ? "" : "; ") + path + ": setting \"" + it.key() +
                     "\" should be a text, a number or true/false; skipped";
    }
    return error.empty();
}

}  // namespace yt
