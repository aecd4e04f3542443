// The language: chosen from the setting and the system's locales, heard in
// the voice lines (the trace's clip names) and read on the grown-ups' gate and
// panels; English as before when nothing asks for another.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/language.h"
#include "platform/parental_gate.h"
#include "support/case_name.h"
#include "support/fixture.h"
#include "support/process.h"

namespace yt::test {
namespace {

// Path prefix of the gate's board; a child's name such as "Title" is appended straight to it, so
// the trailing slash has to stay.
const std::string kBoard = "ParentalGate/Dim/Board/";

// Each row lists locales in order of preference. Case and whatever follows "-", "_", "." or "@"
// are ignored, and what is left must equal one of our codes: "deu" does not pass for "de". In the
// fourth row "ja-JP" and "ko" match nothing, "fr-CA" gives "fr", and "de" is never the answer
// although it is ours.
TEST(Language, TheFirstLocaleWeHaveWinsElseEnglish) {
    struct Case {
        std::vector<std::string> locales;
        const char* want;
    };
    const Case cases[] = {
        {{}, "en"},
        {{"de-AT"}, "de"},
        {{"pt_BR.UTF-8"}, "pt"},
        {{"ja-JP", "ko", "fr-CA", "de"}, "fr"},
        {{"ja-JP"}, "en"},
        {{"ES"}, "es"},
        {{"it@euro"}, "it"},
        {{"english"}, "en"},  // not a code: no language of ours, so English anyway
        {{"deu", "it"}, "it"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstLanguageWeHave(c.locales), c.want) << ::testing::PrintToString(c.locales);
    EXPECT_EQ(chooseLanguage("it", {"de"}), "it") << "a code set by a grown-up wins over the system";
    EXPECT_EQ(chooseLanguage("auto", {"de"}), "de");
    EXPECT_EQ(chooseLanguage("klingon", {"de"}), "de") << "a setting of no language of ours reads as auto";
    EXPECT_EQ(chooseLanguage("auto", {}), "en");
}

// English clips carry no prefix and the others sit under their code: ("en", "welcome") gives
// "welcome", ("fr", "welcome") gives "fr/welcome".
std::string clipFor(const std::string& code, const std::string& line) {
    return code == "en" ? line : code + "/" + line;
}

class InEachLanguage : public ::testing::TestWithParam<std::string> {};

TEST_P(InEachLanguage, TheVoiceSpeaksItAndTheGateIsWrittenInIt) {
    const std::string code = GetParam();
    TestGame g("", 1920, 1080, YT_GAME_CONTENT_DIR);
    g.e().settings().set("feedHost", "");
    // Set and applied before either scene is loaded, so the welcome, the gate and the panels are
    // all checked in a game that had the language from its start.
    g.e().settings().set("language", code);
    g.e().applyLanguageSetting();
    g.e().addScene("Persistent");
    g.e().loadSceneNow("MainScene");
    g.seconds(2.2);  // the welcome comes after two seconds
    EXPECT_EQ(g.count({{"ev", "sound"}, {"action", "play"}, {"clip", clipFor(code, "welcome")}}), 1u);

    g.click("Canvas/Rate");
    ParentalGate& gate = g.e().system<ParentalGate>();
    ASSERT_TRUE(gate.showing());
    EXPECT_EQ(g.count({{"ev", "sound"}, {"clip", clipFor(code, "ask_grown_up")}}), 1u) << "the child's cue";
    std::string title = g.obj(kBoard + "Title")->get<TextLabel>()->text;
    std::string asked = g.obj(kBoard + "Ask")->get<TextLabel>()->text;
    // Only English is compared with literal sentences. The other languages are compared with the
    // engine's own lookup, so a reworded translation does not break the test.
    if (code == "en") {
        EXPECT_EQ(title, "For grown-ups");
        EXPECT_EQ(asked, "Tap " + digitsInWords(gate.code())) << "English as it always was";
    } else {
        // Needed beside the next check: if the lookup handed back the English key, title and
        // lookup would agree and the missing translation would go unnoticed.
        EXPECT_NE(title, "For grown-ups");
        EXPECT_EQ(title, g.e().text("For grown-ups"));
        // Every digit asked for is written as the language's word for it, none as a figure.
        std::string words;
        for (char d : gate.code()) {
            const char* english[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
            // Builds the expected list in the order asked, so code "40" would give the words for
            // four and zero joined by ", ". The index d - '0' relies on the code holding nothing
            // but digits.
            words += (words.empty() ? "" : ", ") + g.e().text(english[d - '0']);
        }
        // Searched for as a part of the sentence, because the words around the digits differ from
        // language to language.
        EXPECT_NE(asked.find(words), std::string::npos) << asked;
        EXPECT_EQ(asked.find("Tap "), std::string::npos) << asked;
    }
    for (char d : asked) EXPECT_FALSE(d >= '0' && d <= '9') << asked;
    // The panels grown-ups read follow it too.
    std::string privacy = g.obj("Canvas/PrivacyPanel/Board/Title")->get<TextLabel>()->text;
    // Comparing two truth values checks both directions: for "de" the title must differ from
    // "Privacy", while for "en" and "it" it must be exactly that.
    EXPECT_EQ(privacy == "Privacy", code == "en" || code == "it") << privacy;  // Italian says "Privacy" too
    std::string leave = g.obj("ExitCanvas/ExitPopup/Board/Question")->get<TextLabel>()->text;
    EXPECT_EQ(leave == "Leave Yum Town?", code == "en") << leave;
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(g.contentErrors().empty()) << g.contentErrors().front();
}

// Reads the codes from the language table, so a language added there gets its own run of the test
// above without a change here.
std::vector<std::string> allCodes() {
    std::vector<std::string> out;
    for (const Language& l : kLanguages) out.emplace_back(l.code);
    return out;
}
// The code itself becomes the test's name. GoogleTest wants such names unique and made of letters,
// digits and underscores, so a code with a hyphen would not do here.
INSTANTIATE_TEST_SUITE_P(Language, InEachLanguage, ::testing::ValuesIn(allCodes()),
                         [](const auto& info) { return info.param; });

TEST(Language, EveryTextGrownUpsReadIsTranslatedIntoEveryLanguage) {
    nlohmann::json texts = nlohmann::json::parse(readText(std::string(YT_GAME_CONTENT_DIR) + "/texts.json"));
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        if (it.key() == "comment") continue;
        for (const Language& l : kLanguages) {
            if (l.code == "en") continue;
            // Stops the test at the first gap, before the indexing below would add a null for the
            // missing code and fail to turn it into a string.
            ASSERT_TRUE(it.value().contains(std::string(l.code))) << it.key() << " has no " << l.code;
            const std::string t = it.value()[std::string(l.code)];
            EXPECT_FALSE(t.empty()) << it.key();
            // The placeholder must be in both the key and its translation or in neither. A
            // translation that lost {digits} would make the two sides differ, and so would one
            // that gained it.
            EXPECT_EQ(t.find("{digits}") == std::string::npos, it.key().find("{digits}") == std::string::npos)
                << it.key() << " in " << l.code;
        }
    }
}

TEST(Language, HeadlessRunsSpeakEnglishWhateverTheSystemSaysUnlessTheSettingSaysOtherwise) {
    setenv("LANG", "de_DE.UTF-8", 1);
    setenv("LANGUAGE", "de", 1);
    GameRun plain =
        playHeadless("lang-plain", {"--content", YT_GAME_CONTENT_DIR, "--scene", "MainScene", "--seconds", "2"});
    std::string config = tempPath("lang-fr.json");
    writeText(config, R"({"language": "fr"})");
    GameRun french = playHeadless(
        "lang-fr", {"--content", YT_GAME_CONTENT_DIR, "--scene", "MainScene", "--seconds", "2", "--config", config});
    // Cleared before the first ASSERT, which returns from the test when it fails and would
    // otherwise leave German set for the tests that follow in this process.
    unsetenv("LANG");
    unsetenv("LANGUAGE");
    ASSERT_EQ(plain.result.exitCode, 0) << plain.result.err;
    ASSERT_EQ(french.result.exitCode, 0) << french.result.err;
    EXPECT_GE(plain.first({{"ev", "sound"}, {"clip", "welcome"}}), 0);
    EXPECT_GE(french.first({{"ev", "sound"}, {"clip", "fr/welcome"}}), 0);
    // A negative result means no such event, so this shows that the French run did not play the
    // English welcome as well.
    EXPECT_LT(french.first({{"ev", "sound"}, {"clip", "welcome"}}), 0);
}

}  // namespace
}  // namespace yt::test
