// Settings: content/settings.json read by the engine, numbers checked against
// their range, and every mistake reported while the rest still loads.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/fixture.h"
#include "support/process.h"

namespace yt::test {
namespace {

// Returns the folder, not the file, so that the same path can serve both as a game's content
// folder and, with the file name added, for a direct load. Each caller needs its own name, or two
// cases would share one file.
std::string contentWithSettings(const std::string& name, const std::string& json) {
    std::string dir = tempPath(name);
    std::filesystem::create_directories(dir);
    writeText(dir + "/settings.json", json);
    return dir;
}

// Matches any part of a log line, so callers need not give the full wording.
bool logged(const TestGame& g, const std::string& part) {
    return std::any_of(g.logs.begin(), g.logs.end(), [&](auto& s) { return s.find(part) != std::string::npos; });
}

TEST(Settings, TheContentsSettingsFileIsReadAtStart) {
    std::string dir = contentWithSettings(
        "settings-ok", R"({"comment": ["notes", "for the reader"], "feedHost": "games.example.com", "httpTimeout": 2.5,
                           "flag": true})");
    // Loaded directly first, because load's result and error text can be checked here, while the
    // game below shows just the values it ended up with.
    Settings direct;
    std::string error;
    EXPECT_TRUE(direct.load(dir + "/settings.json", false, error)) << error;
    EXPECT_FALSE(direct.has("comment")) << "notes are no setting, whatever their form";
    TestGame g("", 1920, 1080, dir);
    const Settings& s = g.e().settings();
    EXPECT_EQ(s.text("feedHost"), "games.example.com");
    // The fallback 30 differs from the file's 2.5, so a value that was not read would show.
    EXPECT_EQ(s.number("httpTimeout", 30, 0, 60), 2.5);
    EXPECT_EQ(s.text("flag"), "true");
    EXPECT_EQ(s.text("missing", "fallback"), "fallback");
    EXPECT_FALSE(s.has("missing"));
}

TEST(Settings, ABadFileIsReportedAndItsGoodValuesStay) {
    struct Case {
        const char* json;
        const char* message;
        // A setting that must survive the mistake, or null when the file yields none.
        const char* kept;
    };
    const Case cases[] = {
        {"{\"feedHost\": ", "is not valid JSON", nullptr},
        {"[1, 2]", "should hold one JSON object", nullptr},
        {R"({"feedHost": {"name": "x"}, "httpTimeout": 3})", "setting \"feedHost\" should be a text", "httpTimeout"},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string dir = contentWithSettings("settings-bad-" + std::to_string(n++), c.json);
        Settings s;
        std::string error;
        // False means that something was reported, not that nothing loaded: the third case fails
        // and still has httpTimeout.
        EXPECT_FALSE(s.load(dir + "/settings.json", true, error)) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        if (c.kept) { EXPECT_TRUE(s.has(c.kept)) << c.json; }
        TestGame g("", 1920, 1080, dir);  // the engine reports it (stderr: before anyone listens) and runs
        g.frames(2);
        // Works for the cases above because the one kept setting is httpTimeout; a case that keeps
        // another name needs a different check.
        EXPECT_EQ(g.e().settings().has("httpTimeout"), c.kept != nullptr);
    }
}

TEST(Settings, NumbersOutsideTheirRangeGiveTheFallbackAndAreReported) {
    TestGame g("");
    Settings& s = g.e().settings();
    struct Case {
        const char* text;
        double expected;
        bool reported;
    };
    // Both ends of the range matter: 60 is accepted, 61 is not. "5s" must not pass as 5, 1e400 is
    // too large for a double, and nan compares false with either bound, so a plain "below or
    // above" test would let it through.
    const Case cases[] = {{"5", 5, false},     {"0.25", 0.25, false}, {"60", 60, false}, {"61", 30, true},
                          {"-1", 30, true},    {"soon", 30, true},    {"5s", 30, true},  {"", 30, true},
                          {"1e400", 30, true}, {"nan", 30, true}};
    for (const Case& c : cases) {
        // Drops earlier reports, so the check below sees this value's alone.
        g.logs.clear();
        s.set("httpTimeout", c.text);
        EXPECT_EQ(s.number("httpTimeout", 30, 0, 60), c.expected) << c.text;
        EXPECT_EQ(logged(g, "setting \"httpTimeout\""), c.reported) << c.text;
    }
}

TEST(Settings, AMissingFileIsFineOnlyWhenOptional) {
    Settings s;
    std::string error;
    EXPECT_TRUE(s.load("/nonexistent/settings.json", true, error));
    EXPECT_FALSE(s.load("/nonexistent/settings.json", false, error));
    EXPECT_NE(error.find("cannot read the settings file"), std::string::npos);
}

}  // namespace
}  // namespace yt::test
