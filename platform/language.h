// The languages the game speaks (its voice lines) and writes for grown-ups
// (the gate's board, the panels, the exit question, the "AD" marks). Children
// read nothing, so a language changes only what is heard and what grown-ups
// read. English is the game's own: its clips and texts are the plain names,
// every other language's voice clips are named "<code>/<clip>" in
// content/sounds/sounds.json and its texts are in content/texts.json, keyed by
// the English text.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace yt {

struct Language {
    std::string_view code;  // "de"
    std::string_view name;  // as its speakers write it: "Deutsch"
};
inline constexpr std::array<Language, 6> kLanguages{{
    {"en", "English"},
    {"de", "Deutsch"},
    {"es", "Español"},
    {"fr", "Français"},
    {"it", "Italiano"},
    {"pt", "Português"},
}};

bool isLanguage(std::string_view code);
// The first of the system's preferred locales ("de-AT", "pt_BR", "fr") that we
// have, by its language; English when none is.
std::string firstLanguageWeHave(const std::vector<std::string>& preferred);
// The setting "language": a code we have, or "auto" (the system's first we have).
// Anything else reads as auto.
std::string chooseLanguage(const std::string& setting, const std::vector<std::string>& preferred);

// The translations of content/texts.json: {"<English text>": {"de": "...", ...}}.
class Texts {
public:
    // Reads the file; false with a message when it is there but unreadable.
    bool load(const std::string& path, std::string& error);
    // `english` in `language`; the English itself when there is no translation.
    const std::string& get(const std::string& language, const std::string& english) const;

private:
    std::map<std::string, std::map<std::string, std::string>, std::less<>> texts_;
};

}  // namespace yt
