// A level added as docs/levels.md says: its manager's C++, its scene script,
// its tile picture, its autoplay script and one line in game.json, here the
// picnic of tests/content/picnic beside the game's own content, and a build of
// the game with the picnic's manager in it. The selection script lays a tile
// for it on the road, and autoplay plays it to its end after the others, in
// game.json's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/process.h"

namespace yt::test {
namespace {

namespace fs = std::filesystem;
using J = nlohmann::json;

J readJson(const fs::path& p) {
    std::ifstream in(p);
    return J::parse(in);
}

std::string lower(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// A folder holding links to everything in `from` except the names in `but`.
void linkAll(const fs::path& from, const fs::path& to, const std::vector<std::string>& but = {}) {
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(from))
        if (std::find(but.begin(), but.end(), e.path().filename().string()) == but.end())
            fs::create_symlink(e.path(), to / e.path().filename());
}

// The game's content with the picnic added: the scenes and scripts linked, the shell's scenes written anew.
fs::path contentWithAPicnic(std::vector<std::string>& levels) {
    fs::path game = YT_GAME_CONTENT_DIR, picnic = fs::path(YT_TEST_CONTENT_DIR) / "picnic", dir = tempPath("picnic");
    linkAll(game, dir, {"art", "autoplay", "scenes", "game.json"});
    linkAll(game / "art", dir / "art");
    // Its own folder, under a name the game's art does not have.
    fs::path own = dir / "art" / "picnic";
    for (int k = 2; fs::exists(fs::symlink_status(own)); ++k) own = dir / "art" / ("picnic" + std::to_string(k));
    fs::create_symlink(picnic / "art", own);
    linkAll(game / "autoplay", dir / "autoplay");
    fs::copy_file(picnic / "Picnic.script", dir / "autoplay" / "Picnic.script");
    // Not linked: what the shell's script writes, so that it never writes through a link into the
    // game's own scenes while other tests read them.
    linkAll(game / "scenes", dir / "scenes", {"Persistent.json", "MainScene.json", "Selection.json"});
    J g = readJson(game / "game.json");
    g["levels"].push_back("Picnic");  // the one line
    levels = g["levels"].get<std::vector<std::string>>();
    writeText((dir / "game.json").string(), g.dump(1));

    std::string python = onPath("python3");
    EXPECT_FALSE(python.empty()) << "python3 writes the scenes";
    for (const fs::path& script : {game.parent_path() / "tools/scenes/shell_scenes.py", picnic / "picnic_scene.py"}) {
        ProcessResult r =
            runProcess(python, {script.string(), (dir / "scenes").string(), "--game", (dir / "game.json").string()});
        EXPECT_EQ(r.exitCode, 0) << script << ": " << r.err;
    }
    return dir;
}

TEST(NewLevel, OneLineInGameJsonPutsItOnTheRoadAndAutoplayPlaysItToItsEnd) {
    std::vector<std::string> levels;
    fs::path content = contentWithAPicnic(levels);
    ASSERT_EQ(levels.size(), readJson(fs::path(YT_GAME_CONTENT_DIR) / "game.json")["levels"].size() + 1);

    // The road: a tile a level in game.json's order, named after its scene, each opening its
    // scene, all on the screen and none over another.
    J selection = readJson(content / "scenes" / "Selection.json"), canvas;
    for (const J& o : selection["objects"])
        if (o["name"] == "Canvas") canvas = o;
    std::vector<J> tiles;
    for (const J& c : canvas["children"])
        for (const J& comp : c.value("components", J::array()))
            if (comp["class"] == "Button" && comp["onClick"]["method"] == "LoadLevel") {
                EXPECT_EQ(comp["onClick"]["arg"], c["name"]) << "autoplay presses a tile by its scene's name";
                EXPECT_EQ(c["components"][0]["sprite"], "level_" + lower(c["name"].get<std::string>()));
                tiles.push_back(c);
            }
    ASSERT_EQ(tiles.size(), levels.size());
    // Each tile stands on a spot of the road of its own, drawn under it.
    for (const J& t : tiles) {
        bool spot = false;
        for (const J& c : canvas["children"]) {
            if (&c == &t) break;
            spot = spot || (c["name"] == t["name"].get<std::string>() + "Spot" && c["ui"]["pos"] == t["ui"]["pos"]);
        }
        EXPECT_TRUE(spot) << t["name"] << " has no spot under it";
    }
    for (size_t i = 0; i < tiles.size(); ++i) {
        const J& t = tiles[i];
        EXPECT_EQ(t["name"], levels[i]);
        double x = t["ui"]["pos"][0], y = t["ui"]["pos"][1], w = t["ui"]["size"][0], h = t["ui"]["size"][1];
        EXPECT_LE(std::abs(x) + w / 2, 960) << t["name"] << " off the screen's sides";
        EXPECT_LE(std::abs(y) + h / 2, 540 - 150) << t["name"] << " under the banner (2 of 14.6 units) or off";
        for (size_t k = 0; k < i; ++k) {
            double dx = std::abs(x - tiles[k]["ui"]["pos"][0].get<double>()),
                   dy = std::abs(y - tiles[k]["ui"]["pos"][1].get<double>());
            EXPECT_TRUE(dx >= w || dy >= h) << t["name"] << " over " << tiles[k]["name"];
        }
    }

    GameRun run = playTheRoad("picnic-road", "Picnic", "offline", {"--content", content.string()}, YT_PICNIC_GAME);
    EXPECT_GE(countEvents(run.trace, {{"ev", "sequence"}, {"class", "picnicManager"}, {"name", "Cheer"}}), 1u)
        << "the picnic's own script ran";
    std::vector<J> order;
    for (const std::string& l : levels) {
        order.push_back({{"ev", "click"}, {"object", "Canvas/" + l}, {"method", "LoadLevel"}, {"arg", l}});
        order.push_back({{"ev", "scene"}, {"name", l}});
    }
    order.push_back({{"ev", "scene"}, {"name", "Selection"}});
    expectInOrder(run.trace, order);
    std::string all;
    for (const std::string& l : levels) all += (all.empty() ? "" : ", ") + l;
    EXPECT_NE(run.result.out.find("autoplay: played " + all + ";"), std::string::npos) << run.result.out;
}

}  // namespace
}  // namespace yt::test
