// A child's chaos on every scene: random presses, drags, releases, taps on
// buttons and back keys at a child's pace (seeded, repeatable), then the whole
// game played on from the level selection by autoplay. The real program, so
// the sanitizer build checks it too: no crash, no sanitizer report, no
// content error the untouched scene does not have, and the game can still be
// played to its end afterwards; no link has left the game, since random taps
// do not pass the grown-ups' gate. YT_CHAOS_SECONDS=S makes it longer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/process.h"

namespace yt::test {
namespace {

std::set<std::string> contentErrors(const std::string& err) {
    std::set<std::string> out;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("content error", 0) == 0) out.insert(line);
    return out;
}

struct ChaosCase {
    std::string what;  // the scene
    int seed;
};
void PrintTo(const ChaosCase& c, std::ostream* os) { *os << c.what << " seed " << c.seed; }

nlohmann::json readJson(const std::filesystem::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
}

// Every scene a child meets, in the order the game meets them: the start scene, the menu, the level
// selection, then each level of game.json followed by the other scenes its script writes (the
// nuggets' party table); each with a seed of its own.
std::vector<ChaosCase> everyScene() {
    std::filesystem::path content = YT_GAME_CONTENT_DIR;
    nlohmann::json game = readJson(content / "game.json");
    std::vector<std::string> scenes{game.value("startScene", "Start"), "MainScene", "Selection"};
    std::vector<std::filesystem::path> files;
    for (const auto& f : std::filesystem::directory_iterator(content / "scenes"))
        if (f.path().extension() == ".json") files.push_back(f.path());
    std::sort(files.begin(), files.end());
    for (const auto& level : game["levels"]) {
        std::string name = level.get<std::string>();
        scenes.push_back(name);
        std::string script = readJson(content / "scenes" / (name + ".json")).value("generated", "");
        for (const auto& f : files)
            if (f.stem() != name && !script.empty() && readJson(f).value("generated", "") == script)
                scenes.push_back(f.stem().string());
    }
    std::vector<ChaosCase> out;
    for (const std::string& s : scenes) out.push_back({s, 11 + static_cast<int>(out.size())});
    return out;
}

class Chaos : public ::testing::TestWithParam<ChaosCase> {};

TEST_P(Chaos, TheSceneSurvivesAChildAndTheGameCanBePlayedOnAfterwards) {
    const ChaosCase& c = GetParam();
    std::string seconds = "60";
    if (const char* s = std::getenv("YT_CHAOS_SECONDS")) seconds = s;
    std::string seed = std::to_string(c.seed), name = "chaos-" + c.what + "-" + seed;
    GameRun untouched = playHeadless(name + "-untouched", {"--scene", c.what, "--autoplay", "--seed", seed});
    GameRun chaos = playHeadless(name, {"--scene", c.what, "--chaos", seconds, "--autoplay", "--seed", seed});
    ASSERT_EQ(chaos.result.exitCode, 0) << chaos.result.out << chaos.result.err;
    EXPECT_EQ(chaos.result.err.find("Sanitizer"), std::string::npos) << chaos.result.err;
    EXPECT_EQ(chaos.result.err.find("runtime error"), std::string::npos) << chaos.result.err;
    std::set<std::string> before = contentErrors(untouched.result.err);
    for (const std::string& e : contentErrors(chaos.result.err))
        EXPECT_TRUE(before.count(e)) << "only after the chaos: " << e;
    EXPECT_NE(chaos.result.out.find("back at the level selection. Done."), std::string::npos)
        << "played on to the end: " << chaos.result.out;
    EXPECT_GE(countEvents(chaos.trace, {{"ev", "click"}}) + countEvents(chaos.trace, {{"ev", "press"}}), 10u)
        << "the chaos pressed things";
    // Links leave the game only past the grown-ups' gate, which random taps do not pass.
    EXPECT_EQ(countEvents(chaos.trace, {{"ev", "gate"}, {"action", "passed"}}), 0u);
    EXPECT_EQ(countEvents(chaos.trace, {{"ev", "url"}, {"opened", true}}), 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryScene, Chaos, ::testing::ValuesIn(everyScene()), CaseName());

}  // namespace
}  // namespace yt::test
