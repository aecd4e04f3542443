/*
 * Chooses a language and translates English texts into it. A setting that is a known code wins;
 * otherwise the preferred locales are tried in order, and English is the last resort. Translations
 * are loaded into a map from English text to language code, and a lookup that fails falls back to
 * the English.
 */
#include "platform/language.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace yt {

bool isLanguage(std::string_view code) {
    return std::any_of(kLanguages.begin(), kLanguages.end(), [&](const Language& l) { return l.code == code; });
}

std::string firstLanguageWeHave(const std::vector<std::string>& preferred) {
    for (const std::string& locale : preferred) {
        std::string code;
        // Keeps the language part in lower case: "pt_BR" gives "pt".
        for (char c : locale) {
            if (c == '-' || c == '_' || c == '.' || c == '@') break;
            code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (isLanguage(code)) return code;
    }
    return "en";
}

std::string chooseLanguage(const std::string& setting, const std::vector<std::string>& preferred) {
    return isLanguage(setting) ? setting : firstLanguageWeHave(preferred);
}

bool Texts::load(const std::string& path, std::string& error) {
    std::error_code ec;
    // A missing file is no error; texts then stay English.
    if (!std::filesystem::exists(path, ec)) return true;
    std::ifstream in(path);
    try {
        nlohmann::json doc = nlohmann::json::parse(in);
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it.key() == "comment" || !it.value().is_object()) continue;
            for (auto t = it.value().begin(); t != it.value().end(); ++t)
                if (t.value().is_string()) texts_[it.key()][t.key()] = t.value().get<std::string>();
        }
    } catch (const nlohmann::json::exception& e) {
        error = "texts.json is not valid JSON: " + std::string(e.what());
        return false;
    }
    return true;
}

// May return the argument itself, so the result must not outlive the string passed as english.
const std::string& Texts::get(const std::string& language, const std::string& english) const {
    auto it = texts_.find(english);
    if (it == texts_.end()) return english;
    auto t = it->second.find(language);
    return t == it->second.end() ? english : t->second;
}

}  // namespace yt
