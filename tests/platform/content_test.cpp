// Scene files: what loads, and how each kind of mistake is reported while the
// rest of the scene still loads and the game keeps running.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/content.h"
#include "support/process.h"
#include "support/fixture.h"
#include "support/case_name.h"

namespace yt::test {
namespace {

bool logged(const TestGame& g, const std::string& part) {
    return std::any_of(g.logs.begin(), g.logs.end(), [&](auto& s) { return s.find(part) != std::string::npos; });
}

TEST(Content, LoadsObjectsTransformsAndFields) {
    TestGame g("Drag");
    ObjectRef item = g.obj("Item");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->position(), (Vec3{-3, 0, 0}));
    EXPECT_EQ(item->drawOrder(), 1);
    ASSERT_TRUE(item->sprite()->sprite);
    EXPECT_FLOAT_EQ(item->sprite()->sprite->boundsSize().x, 1.0f) << "100 pixels a world unit";
    EXPECT_EQ(g.obj("Target")->tag(), "target");
    EXPECT_FALSE(g.obj("Off")->trigger()->enabled());
    EXPECT_TRUE(g.logs.empty()) << g.logs.front();
}

struct ErrorCase {
    const char* what;
    const char* message;
};

class ContentErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ContentErrors, AreReportedWithFileObjectAndField) {
    TestGame g("Broken");
    EXPECT_TRUE(logged(g, GetParam().message)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Broken, ContentErrors,
    ::testing::Values(
        ErrorCase{"unknown class", "scenes/Broken.json: object 'Odd': unknown component class \"NoSuchClass\"; skipped"},
        ErrorCase{"wrong type", "object 'Odd', component 'Probe', field \"label\": expected a text, found the number 12"},
        ErrorCase{"dangling reference", "field \"other\": no object at path 'Nowhere/Here'"},
        ErrorCase{"unknown sprite", "field \"sprite\": no sprite named 'nope'"},
        ErrorCase{"bad number", "field \"order\": expected a whole number, found the text \"high\""},
        ErrorCase{"object without a name", "an object without a \"name\""},
        ErrorCase{"unknown key", "object 'Extra': unknown key \"colour\""}),
    CaseName());

TEST(Content, TheRestOfABrokenSceneStillRuns) {
    TestGame g("Broken");
    g.frames(2);
    EXPECT_TRUE(journalHas("start good"));
    ASSERT_TRUE(g.obj("Odd"));
    EXPECT_TRUE(g.obj("Odd")->get<Probe>()) << "the component loads, its bad fields stay at their defaults";
    EXPECT_FALSE(g.obj("Odd")->get<Probe>()->other.isSet());
}

TEST(Content, AMissingOrInvalidSceneIsReportedAndTheGameGoesOn) {
    TestGame g("Basic");
    g.frames(1);
    g.e().changeScene("NoSuchScene");
    g.frames(2);
    EXPECT_EQ(g.e().sceneName(), "Basic");
    EXPECT_TRUE(g.obj("A"));
    EXPECT_TRUE(logged(g, "scene \"NoSuchScene\" does not exist"));
    g.e().changeScene("../scenes/Basic");
    g.frames(1);
    EXPECT_EQ(g.e().sceneName(), "Basic") << "scene names are names, not paths";
    EXPECT_FALSE(g.e().loadSceneNow("NotJson"));
    EXPECT_TRUE(logged(g, "scenes/NotJson.json: is not valid JSON"));
}

TEST(Content, DumpListsObjectsTriggersComponentsAndBindings) {
    TestGame g("Drag");
    auto d = dumpScene(g.e());
    EXPECT_EQ(d["scene"], "Drag");
    const auto* item = &d["objects"][0];
    for (auto& o : d["objects"])
        if (o["path"] == "Item") item = &o;
    EXPECT_EQ((*item)["trigger"]["enabled"], true);
    EXPECT_EQ((*item)["trigger"]["size"][0], 1.0);
    EXPECT_EQ((*item)["components"][0]["class"], "SpriteDisplay");
    bool found = false;
    for (auto& o : d["objects"])
        if (o["path"] == "Canvas/Panel/Go") {
            found = true;
            EXPECT_EQ(o["bindings"][0]["method"], "Mark");
            EXPECT_EQ(o["bindings"][0]["arg"], "go");
            EXPECT_EQ(o["bindings"][0]["target"], "Low");
        }
    EXPECT_TRUE(found);
}

// Each level keeps its pictures and clips in a folder of its own below art/
// and clips/; names stay one for the whole game, so a second drawing of a
// name is refused with a message naming both folders.
TEST(Content, ArtAndClipsComeFromTheirFoldersWithOneNameForTheWholeGame) {
    namespace fs = std::filesystem;
    fs::path dir = tempPath("folders");
    auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((dir / file).parent_path());
        std::ofstream(dir / file) << text;
    };
    write("scenes/Empty.json", R"({"objects": []})");
    write("art/sprites.json", R"({"plate": {"size": [200, 100]}})");
    write("art/kitchen/sprites.json", R"({"pan": {"size": [300, 150], "pivot": [0.5, 0]}, "plate": {"size": [10, 10]}})");
    write("clips/wiggle.json", R"({"tracks": [{"property": "scale", "keys": [[0, 1], [0.5, 1.2]]}]})");
    write("clips/kitchen/pour.json", R"({"tracks": [{"property": "rotation", "keys": [[0, 0], [1, -60]]}]})");
    write("clips/other/wiggle.json", R"({"tracks": [{"property": "alpha", "keys": [[0, 1]]}]})");
    ::testing::internal::CaptureStderr();  // the indexes are read as the engine is made, before any log sink
    TestGame g("Empty", 1920, 1080, dir.string());
    std::string early = ::testing::internal::GetCapturedStderr();
    Assets& a = g.e().assets();
    ASSERT_TRUE(a.hasSprite("pan"));
    EXPECT_EQ(a.sprite("pan")->pivot, (Vec2{0.5f, 0}));
    EXPECT_FLOAT_EQ(a.sprite("plate")->w, 200) << "the first drawing of a name is kept";
    EXPECT_NE(early.find("art/kitchen: sprite 'plate' is drawn in art already"), std::string::npos) << early;
    ASSERT_TRUE(a.clip("pour"));
    EXPECT_FLOAT_EQ(a.clip("pour")->duration, 1);
    EXPECT_EQ(a.clip("wiggle")->tracks.at(0).property, "scale");
    EXPECT_NE(early.find("clips/other/wiggle.json: clip 'wiggle' is in clips/wiggle.json already"), std::string::npos)
        << early;
    EXPECT_EQ(a.clip("missing"), nullptr);
    EXPECT_TRUE(logged(g, "no clip named 'missing'"));
}

}  // namespace
}  // namespace yt::test
