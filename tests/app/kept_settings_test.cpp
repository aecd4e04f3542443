// What a grown-up sets in the grown-ups' corner is kept: it survives a restart,
// --config still wins over it, headless runs keep nothing unless a test names
// a folder, and a stored file that is broken in any way starts the game with
// the game's own settings and one log line.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "app/runner.h"
#include "platform/parental_gate.h"
#include "support/process.h"

namespace yt::test {
namespace {

namespace fs = std::filesystem;

// The game as it launches, in this process: the main menu, its trace kept.
struct Launch {
    explicit Launch(const std::string& dir, std::vector<std::string> configs = {}) {
        RunOptions o;
        o.headless = true;
        o.scene = "MainScene";
        o.contentDir = YT_GAME_CONTENT_DIR;
        o.feedHost = "";
        if (!dir.empty()) o.settingsDir = dir;
        o.configs = std::move(configs);
        o.traceFile = tempPath("kept-trace.jsonl");
        runner = std::make_unique<Runner>(o);
        started = runner->start();
        trace = o.traceFile;
    }
    Engine& e() { return runner->engine(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) e().frame(kTicksPerSecond / 60);
    }
    void click(const std::string& path) {
        Vec2 at = e().screenPositionOf(*e().resolveTarget(path));
        e().input().pointerMove(at);
        e().input().pointerDown(at);
        frames(1);
        e().input().pointerUp(at);
        frames(1);
    }
    // Through the gate into the corner, as a grown-up does.
    void openCorner() {
        click("Canvas/Corner");
        for (char d : std::string(e().system<ParentalGate>().code()))
            click("ParentalGate/Dim/Board/Key" + std::string(1, d));
    }
    // The log lines about the kept settings, from the trace.
    std::vector<std::string> keptLogs() {
        e().trace().close();
        std::vector<std::string> out;
        for (const auto& ev : readTrace(trace))
            if (ev["ev"] == "log" && ev["text"].get<std::string>().find("grown-ups' settings") != std::string::npos)
                out.push_back(ev["text"]);
        return out;
    }
    std::unique_ptr<Runner> runner;
    bool started = false;
    std::string trace;
};

TEST(KeptSettings, WhatAGrownUpSetsInTheCornerSurvivesARestart) {
    std::string dir = tempPath("kept-restart") + "/yumtown";
    {
        Launch first(dir);
        ASSERT_TRUE(first.started);
        first.frames(5);
        first.openCorner();
        ASSERT_TRUE(first.e().find("GrownUpsCorner").isSet()) << "the corner opened";
        first.click("GrownUpsCorner/Dim/Board/Row5/Next");      // for the youngest: on
        first.click("GrownUpsCorner/Dim/Board/Row2/Previous");  // the music a step quieter
        EXPECT_TRUE(first.e().settings().get(setting::tapToPlay)) << "applied at once";
        EXPECT_TRUE(first.keptLogs().empty());
    }
    ASSERT_TRUE(fs::is_regular_file(dir + "/settings.json"));
    EXPECT_FALSE(fs::exists(dir + "/settings.json.part")) << "the temporary file was renamed";
    // Only the choices, nothing of the child or the device.
    nlohmann::json stored = nlohmann::json::parse(readText(dir + "/settings.json"));
    EXPECT_EQ(stored, nlohmann::json({{"version", 1}, {"tapToPlay", true}, {"musicVolume", 0.9}}));

    Launch again(dir);
    ASSERT_TRUE(again.started);
    EXPECT_TRUE(again.e().settings().get(setting::tapToPlay));
    EXPECT_DOUBLE_EQ(again.e().settings().get(setting::musicVolume), 0.9);
    EXPECT_TRUE(again.keptLogs().empty());
}

TEST(KeptSettings, ConfigWinsOverThemAndHeadlessRunsWithoutAFolderKeepNone) {
    std::string home = tempPath("kept-home");
    fs::create_directories(home + "/yumtown");
    writeText(home + "/yumtown/settings.json", R"({"version": 1, "tapToPlay": true, "language": "de"})");
    std::string config = tempPath("kept-config.json");
    writeText(config, R"({"language": "fr"})");
    {
        Launch withConfig(home + "/yumtown", {config});
        EXPECT_TRUE(withConfig.e().settings().get(setting::tapToPlay));
        EXPECT_EQ(withConfig.e().language(), "fr") << "--config wins";
    }
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    {
        Launch plain("");
        EXPECT_FALSE(plain.e().settings().get(setting::tapToPlay)) << "a headless run reads none of it";
        EXPECT_EQ(plain.e().language(), "en");
        plain.frames(5);
        plain.openCorner();
        plain.click("GrownUpsCorner/Dim/Board/Row1/Next");  // music off: set, but kept nowhere
        EXPECT_FALSE(plain.e().settings().get(setting::music));
    }
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(nlohmann::json::parse(readText(home + "/yumtown/settings.json")),
              nlohmann::json({{"version", 1}, {"tapToPlay", true}, {"language", "de"}}))
        << "nor writes it";
}

struct Broken {
    const char* what;
    const char* text;  // the stored file; null: a directory in its place
    bool tapToPlay;    // what the game starts with: the sound keys of the file are kept
};
void PrintTo(const Broken& b, std::ostream* os) { *os << b.what; }

class BrokenStore : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenStore, StartsWithTheGamesOwnSettingsAndOneLogLine) {
    std::string dir = tempPath(std::string("kept-broken-") + GetParam().what);
    fs::create_directories(dir);
    if (GetParam().text) writeText(dir + "/settings.json", GetParam().text);
    else fs::create_directories(dir + "/settings.json");
    Launch game(dir);
    ASSERT_TRUE(game.started);
    game.frames(130);
    EXPECT_EQ(game.e().sceneName(), "MainScene");
    EXPECT_EQ(game.e().settings().get(setting::tapToPlay), GetParam().tapToPlay);
    EXPECT_EQ(game.e().language(), "en");
    EXPECT_DOUBLE_EQ(game.e().settings().get(setting::musicVolume), 1);
    EXPECT_TRUE(game.e().settings().get(setting::music));
    // The next choice writes a sound file: the sound keys of the old one and the new choice.
    game.openCorner();
    game.click("GrownUpsCorner/Dim/Board/Row1/Next");  // music off
    EXPECT_FALSE(game.e().settings().get(setting::music));
    if (!GetParam().text) {
        EXPECT_EQ(game.keptLogs().size(), 2u) << "a directory in its place cannot be written over either";
        return;
    }
    EXPECT_EQ(game.keptLogs().size(), 1u);
    nlohmann::json want{{"version", 1}, {"music", false}};
    if (GetParam().tapToPlay) want["tapToPlay"] = true;
    EXPECT_EQ(nlohmann::json::parse(readText(dir + "/settings.json")), want);
}

INSTANTIATE_TEST_SUITE_P(
    KeptSettings, BrokenStore,
    ::testing::Values(Broken{"truncated", R"({"version": 1, "tapToPlay": true, "langu)", false},
                      Broken{"not JSON", "tapToPlay = yes", false}, Broken{"empty", "", false},
                      Broken{"not an object", "[1, 2]", false},
                      Broken{"another version", R"({"version": 2, "tapToPlay": true})", false},
                      Broken{"no version", R"({"tapToPlay": true})", false},
                      Broken{"wrong types",
                             R"({"version": 1, "tapToPlay": "yes", "musicVolume": 7, "language": 3, "music": null})",
                             false},
                      Broken{"unknown keys, the rest kept",
                             R"({"version": 1, "playerName": "Ann", "lastLevel": "Burger", "tapToPlay": true})", true},
                      Broken{"a directory in its place", nullptr, false}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST(KeptSettings, AFolderThatCannotBeWrittenIsReportedOnceAndTheGamePlaysOn) {
    std::string file = tempPath("kept-blocker");
    writeText(file, "a file where the folder would be");
    std::vector<std::string> places{file + "/yumtown"};  // cannot be made, even by root
    std::string readOnly = tempPath("kept-read-only");
    fs::create_directories(readOnly);
    chmod(readOnly.c_str(), 0555);
    if (access(readOnly.c_str(), W_OK) != 0) places.push_back(readOnly);  // root may write anywhere
    for (const std::string& dir : places) {
        SCOPED_TRACE(dir);
        Launch game(dir);
        ASSERT_TRUE(game.started);
        game.frames(5);
        game.openCorner();
        game.click("GrownUpsCorner/Dim/Board/Row5/Next");
        game.click("GrownUpsCorner/Dim/Board/Row5/Next");
        game.click("GrownUpsCorner/Dim/Board/Row1/Next");
        EXPECT_FALSE(game.e().settings().get(setting::music)) << "the choice still holds for this launch";
        game.frames(60);
        EXPECT_EQ(game.keptLogs().size(), 1u);
    }
    chmod(readOnly.c_str(), 0755);
}

}  // namespace
}  // namespace yt::test
