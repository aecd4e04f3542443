// Scene files: what loads, and how each kind of mistake is reported while the
// rest of the scene still loads and the game keeps running.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/field_codecs.h"
#include "platform/scene_dump.h"
#include "support/case_name.h"
#include "support/fixture.h"
#include "support/process.h"

namespace yt::test {
namespace {

// Matches a part anywhere within a single logged line, so a test can quote just the stretch of a
// message it cares about. A message spread over two log lines would not be found.
bool logged(const TestGame& g, const std::string& part) {
    return std::any_of(g.logs.begin(), g.logs.end(), [&](auto& s) { return s.find(part) != std::string::npos; });
}

// The good case that the error tests below are measured against: a scene without mistakes must
// load with nothing logged at all.
TEST(Content, LoadsObjectsTransformsAndFields) {
    TestGame g("Drag");
    ObjectRef item = g.obj("Item");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->position(), (Vec3{-3, 0, 0}));
    EXPECT_EQ(item->drawOrder(), 1);
    ASSERT_TRUE(item->sprite()->sprite);
    // The sprite is reached through two steps, the display component and then the picture it
    // shows, so the ASSERT above stops the test before a missing picture is dereferenced. A width
    // of 1.0 here means a picture 100 pixels wide.
    EXPECT_FLOAT_EQ(item->sprite()->sprite->boundsSize().x, 1.0f) << "100 pixels a world unit";
    EXPECT_EQ(g.obj("Target")->tag(), "target");
    EXPECT_FALSE(g.obj("Off")->trigger()->enabled());
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(g.logs.empty()) << g.logs.front();
}

struct ErrorCase {
    const char* what;
    const char* message;
};
// GoogleTest finds this by argument lookup and uses it to print the parameter; without it a case
// would show as the raw bytes of two pointers.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.what; }

class ContentErrors : public ::testing::TestWithParam<ErrorCase> {};

// Every case loads the same scene afresh and looks for its one message, so a single file holds all
// the mistakes and none may stop the others from being reported. The test runs no frames itself:
// the messages are expected from loading alone.
TEST_P(ContentErrors, AreReportedWithFileObjectAndField) {
    TestGame g("Broken");
    EXPECT_TRUE(logged(g, GetParam().message)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Broken, ContentErrors,
    ::testing::Values(ErrorCase{"unknown class",
                                "scenes/Broken.json: object 'Odd': unknown component class \"NoSuchClass\"; skipped"},
                      ErrorCase{
                          "wrong type",
                          "object 'Odd', component 'Probe', field \"label\": expected a text, found the number 12"},
                      ErrorCase{"dangling reference", "field \"other\": no object at path 'Nowhere/Here'"},
                      ErrorCase{"unknown sprite", "field \"sprite\": no sprite named 'nope'"},
                      ErrorCase{"bad number", "field \"order\": expected a whole number, found the text \"high\""},
                      ErrorCase{"object without a name", "an object without a \"name\""},
                      ErrorCase{"unknown key", "object 'Extra': unknown key \"colour\""},
                      ErrorCase{"unknown draw layer",
                                "object 'Layered', \"drawLayer\": expected \"scene\" or \"top\", found \"above\""}),
    CaseName());

// The counterpart of the message checks above: it looks at what is left of the scene after its
// mistakes were reported.
TEST(Content, TheRestOfABrokenSceneStillRuns) {
    TestGame g("Broken");
    g.frames(2);
    EXPECT_TRUE(journalHas("start good"));
    ASSERT_TRUE(g.obj("Odd"));
    EXPECT_TRUE(g.obj("Odd")->get<Probe>()) << "the component loads, its bad fields stay at their defaults";
    // Unset covers the reference whose path leads nowhere: it must read as empty, not as some
    // other object.
    EXPECT_FALSE(g.obj("Odd")->get<Probe>()->other.isSet());
}

TEST(Content, AMissingOrInvalidSceneIsReportedAndTheGameGoesOn) {
    TestGame g("Basic");
    g.frames(1);
    // The frames after each changeScene give the request time to be carried out or refused before
    // the scene is checked; loadSceneNow further down answers at once through its return value.
    g.e().changeScene("NoSuchScene");
    g.frames(2);
    EXPECT_EQ(g.e().sceneName(), "Basic");
    EXPECT_TRUE(g.obj("A"));
    EXPECT_TRUE(logged(g, "scene \"NoSuchScene\" does not exist"));
    // Joined to the scenes folder this would lead back to an existing file, so a refusal can't be
    // put down to the file being absent.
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
    // Starts at the first object so that the pointer is never null; the loop then moves it to the
    // object with the right path, as the test does not rely on the order of the dump.
    const auto* item = &d["objects"][0];
    for (auto& o : d["objects"])
        if (o["path"] == "Item") item = &o;
    EXPECT_EQ((*item)["trigger"]["enabled"], true);
    EXPECT_EQ((*item)["trigger"]["size"][0], 1.0);
    EXPECT_EQ((*item)["components"][0]["class"], "SpriteDisplay");
    // The checks on the button sit inside the loop and would be skipped without a sound if the
    // button were absent from the dump; this flag turns that into a failure. The dump lists nested
    // objects in the same flat list as the others, told apart by their full paths.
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

// The components of a dump by "path class", each with its fields.
std::map<std::string, nlohmann::ordered_json> dumpedFields(Engine& e) {
    // Keys look like "Box SpriteDisplay". Two components of one class on the same object would
    // share a key, and the later would replace the earlier.
    std::map<std::string, nlohmann::ordered_json> out;
    // Kept in a variable because the loop walks a reference into it; looping over
    // dumpScene(e)["objects"] directly would leave that reference pointing into a destroyed
    // temporary.
    nlohmann::ordered_json dump = dumpScene(e);
    for (const auto& o : dump["objects"])
        for (const auto& c : o["components"])
            out[o["path"].get<std::string>() + " " + c["class"].get<std::string>()] = c["fields"];
    return out;
}

TEST(Content, DumpGivesEveryFieldAsTheSceneFileWouldWriteIt) {
    TestGame g("DumpFields");
    // An ASSERT, since the next line reads the first log entry.
    ASSERT_EQ(g.logs.size(), 1u) << "only the broken reference";
    EXPECT_NE(g.logs[0].find("field \"other\": no object at path 'Nowhere'"), std::string::npos) << g.logs[0];
    auto fields = dumpedFields(g.e());
    struct Case {
        const char* component;
        const char* fields;
    };
    // The rows cover the forms a value can take. Colours made of whole 255ths appear as hex, with
    // alpha only where it is not full, and others as four numbers: 0.62 × 255 is 158.1, which hex
    // can't hold. Binding arguments keep their kind ("go", 2, 0.5), and an unbound one has an
    // empty target and method and no argument. The broken reference appears as null.
    const Case cases[] = {
        {"Box SpriteDisplay", R"({"sprite": "box", "color": "#ff8000", "order": 3, "flipX": false})"},
        {"Box StateMachine",
         R"({"states": [{"name": "idle", "clip": "bob", "speed": 1}, {"name": "gone", "clip": null, "speed": 2.5}],
             "transitions": [{"from": "idle", "to": "gone", "flag": "b1"}, {"from": "gone", "to": "idle", "onEnd": true}],
             "initial": "idle"})"},
        {"Box Probe", R"({"label": "box", "other": null})"},
        {"Canvas Canvas", R"({"referenceResolution": [1280, 720], "order": 0})"},
        {"Canvas/List ScrollView", R"({"content": "Canvas/List/Content", "scrollbar": "Canvas/Bar"})"},
        {"Canvas/Bar Scrollbar", R"({"value": 0.75, "handleSize": 0.2})"},
        {"Canvas/Go Image",
         R"({"sprite": "wide", "color": "#ffffff", "fill": "radial", "fillAmount": 0.1, "fillFromEnd": false,
             "raycastTarget": false, "preserveAspect": false})"},
        {"Canvas/Go Button",
         R"({"interactable": true, "onClick": {"target": "Box", "method": "Mark", "arg": "go"},
             "onPress": {"target": "", "method": ""}, "onHold": {"target": "", "method": ""},
             "disabledTint": [0.62, 0.62, 0.62, 1]})"},
        {"Canvas/Two Button",
         R"({"interactable": true, "onClick": {"target": "Box", "method": "Mark", "component": "Probe", "arg": 2},
             "onPress": {"target": "", "method": ""}, "onHold": {"target": "", "method": ""},
             "disabledTint": [0.62, 0.62, 0.62, 1]})"},
        {"Canvas/Half Button",
         R"({"interactable": false, "onClick": {"target": "Box", "method": "Tick", "arg": 0.5},
             "onPress": {"target": "", "method": ""}, "onHold": {"target": "", "method": ""},
             "disabledTint": [0.62, 0.62, 0.62, 1]})"},
        {"Canvas/Unbound Button",
         R"({"interactable": true, "onClick": {"target": "", "method": ""}, "onPress": {"target": "", "method": ""}, "onHold": {"target": "", "method": ""},
             "disabledTint": [0.62, 0.62, 0.62, 1]})"},
        {"Canvas/Label TextLabel",
         R"({"text": "Hello", "fontSize": 48, "color": "#ffffff80", "outline": [0.35, 0.23, 0.18, 1], "outlineWidth": 3,
             "bold": true, "align": "right"})"},
    };
    for (const Case& c : cases) {
        // Must come before the lookup below, because operator[] on a map would quietly add a null
        // entry for a missing component.
        ASSERT_EQ(fields.count(c.component), 1u) << c.component;
        // Ordered JSON objects compare equal only with their keys in the same order, so the rows
        // above must list the fields in the order the dump writes them.
        EXPECT_EQ(fields[c.component], nlohmann::ordered_json::parse(c.fields))
            << c.component << ": " << fields[c.component].dump();
    }
    const auto& sparks = fields["Sparks ParticleEffect"];
    EXPECT_EQ(sparks["sprites"], nlohmann::ordered_json::parse(R"(["box", "footed"])"));
    EXPECT_EQ(sparks["colors"], nlohmann::ordered_json::parse(R"(["#ffffff", [0.5, 0.25, 1, 0.3]])"));
    // Compares the printed text, where the difference shows: the float 0.1 widened to a double
    // would print as 0.10000000149011612.
    EXPECT_EQ(sparks["duration"].dump(), "0.1") << "a float as written, not as the nearest double";
}

// What a dump writes of a field reads back into the same value, for every
// component of every scene of the game: a dump can stand in for the scene file.
TEST(Content, EveryFieldOfTheGamesScenesReadsBackFromItsDump) {
    // Taken from the folder, not from a list, so a scene added to the game is covered without
    // touching this test.
    std::vector<std::string> scenes;
    for (const auto& file : std::filesystem::directory_iterator(std::string(YT_GAME_CONTENT_DIR) + "/scenes"))
        if (file.path().extension() == ".json") scenes.push_back(file.path().stem().string());
    // Guards against a wrong or nearly empty folder, with which the loop below would pass having
    // checked little or nothing.
    ASSERT_GE(scenes.size(), 10u);
    for (const std::string& sceneName : scenes) {
        const char* scene = sceneName.c_str();
        // A new game for each scene, so that the log checked at the end holds only this scene's
        // messages.
        TestGame g("", 1920, 1080, YT_GAME_CONTENT_DIR);
        ASSERT_TRUE(g.e().loadSceneForDump(scene)) << scene;
        size_t checked = 0;
        g.e().forEachObject([&](SceneObject& o) {
            for (const Ref<Component>& r : o.components()) {
                const Component* c = r.get();
                if (!c) continue;
                // A second component of the same class, still at its defaults. The dumped value is
                // read into this one and not back into the original, so a read that does nothing
                // shows up wherever the scene's value differs from the default.
                std::unique_ptr<Component> fresh = c->classInfo().make();
                LoadContext ctx{g.e(), scene, o.path(), ""};
                for (const FieldInfo& f : c->classInfo().fields) {
                    nlohmann::ordered_json written = writeField(f, *c);
                    std::string where = std::string(scene) + ": " + o.path() + ", " + c->className() + "." + f.name;
                    // Goes through text and back, as a dump saved to a file would, which also
                    // turns the ordered JSON into the plain kind that is read here. An empty
                    // string means the field was accepted; otherwise it is the error.
                    EXPECT_EQ(readField(f, *fresh, nlohmann::json::parse(written.dump()), ctx), "") << where;
                    // Values are compared in their written form, so one check serves fields of
                    // every type.
                    EXPECT_EQ(writeField(f, *fresh), written) << where;
                    ++checked;
                }
            }
        });
        // A scene that loaded with hardly any components would otherwise pass for want of fields
        // to check.
        EXPECT_GT(checked, 20u) << scene;
        EXPECT_TRUE(g.logs.empty()) << g.logs.front();
    }
}

// Each level keeps its pictures and clips in a folder of its own below art/
// and clips/; names stay one for the whole game, so a second drawing of a
// name is refused with a message naming both folders.
TEST(Content, ArtAndClipsComeFromTheirFoldersWithOneNameForTheWholeGame) {
    namespace fs = std::filesystem;
    fs::path dir = tempPath("folders");
    // Makes the folders on the way as needed. The stream is a temporary, so the file is flushed
    // and closed when the statement ends, before the engine reads it.
    auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((dir / file).parent_path());
        std::ofstream(dir / file) << text;
    };
    write("scenes/Empty.json", R"({"objects": []})");
    // The two plates differ in size, 200 by 100 here and 10 by 10 in the kitchen, so the width
    // alone tells which was kept. The two wiggle clips below differ in the property they animate
    // for the same reason.
    write("art/sprites.json", R"({"plate": {"size": [200, 100]}})");
    write("art/kitchen/sprites.json",
          R"({"pan": {"size": [300, 150], "pivot": [0.5, 0]}, "plate": {"size": [10, 10]}})");
    write("clips/wiggle.json", R"({"tracks": [{"property": "scale", "keys": [[0, 1], [0.5, 1.2]]}]})");
    write("clips/kitchen/pour.json", R"({"tracks": [{"property": "rotation", "keys": [[0, 0], [1, -60]]}]})");
    write("clips/other/wiggle.json", R"({"tracks": [{"property": "alpha", "keys": [[0, 1]]}]})");
    ::testing::internal::CaptureStderr();  // the indexes are read as the engine is made, before any log sink
    TestGame g("Empty", 1920, 1080, dir.string());
    // Ends the capture as well as returning the text. The check for the missing clip further down
    // looks in the game's log instead, as that message comes from a lookup made after the game
    // exists.
    std::string early = ::testing::internal::GetCapturedStderr();
    Assets& a = g.e().assets();
    ASSERT_TRUE(a.hasSprite("pan"));
    EXPECT_EQ(a.sprite("pan")->pivot, (Vec2{0.5f, 0}));
    EXPECT_FLOAT_EQ(a.sprite("plate")->w, 200) << "the first drawing of a name is kept";
    EXPECT_NE(early.find("art/kitchen: sprite 'plate' is drawn in art already"), std::string::npos) << early;
    ASSERT_TRUE(a.clip("pour"));
    // The length comes from the clip's last key, which is at 1 second.
    EXPECT_FLOAT_EQ(a.clip("pour")->duration, 1);
    EXPECT_EQ(a.clip("wiggle")->tracks.at(0).property, "scale");
    EXPECT_NE(early.find("clips/other/wiggle.json: clip 'wiggle' is in clips/wiggle.json already"), std::string::npos)
        << early;
    // The lookup itself produces the message checked next, so these two lines must stay in this
    // order.
    EXPECT_EQ(a.clip("missing"), nullptr);
    EXPECT_TRUE(logged(g, "no clip named 'missing'"));
}

// Inputs the scene fuzzer found: each is reported and the game goes on.
TEST(Content, HostileScenesAreReportedNotThrown) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::string scene;
        const char* message;
    };
    // One "]}" for each of the hundred nested objects; one more is added below for the outermost.
    // With every bracket matched the text is valid JSON, so it is the depth that gets it refused
    // and not a parse error.
    std::string closing;
    for (int i = 0; i < 100; ++i) closing += "]}";
    std::string deep = R"({"objects": [)";
    for (int i = 0; i < 100; ++i) deep += R"({"name": "n", "children": [)";
    deep += closing + "]}";
    // The first row fails while parsing, since 1e400 is beyond the largest double, about 1.8e308.
    // The others parse and are caught later, by the checks on nesting and on what kind of value
    // stands where.
    const Case cases[] = {
        {"a number too large for a double", R"({"objects": [{"name": "A", "position": [1e400, 0]}]})",
         "is not valid JSON"},
        {"a text where a clip key's value has numbers",
         R"({"objects": [{"name": "A", "components": [{"class": "ClipAnimation", "clip": {"tracks": [{"property": "scale", "keys": [[0, ["big"]]]}]}}]}]})",
         "clip key values are numbers"},
        {"a number where a clip track's path is a text",
         R"({"objects": [{"name": "A", "components": [{"class": "ClipAnimation", "clip": {"tracks": [{"path": 3, "property": "scale", "keys": []}]}}]}]})",
         "field \"clip\""},
        {"children nested a hundred deep", deep, "nested deeper than 64"},
        {"a name that is a list", R"({"objects": [{"name": [{"class": "Probe"}]}, {"name": "B"}]})",
         "an object without a \"name\""},
    };
    for (const Case& c : cases) {
        fs::path dir = tempPath("hostile");
        fs::create_directories(dir / "scenes");
        std::ofstream(dir / "scenes" / "Hostile.json") << c.scene;
        TestGame g("Hostile", 1920, 1080, dir.string());
        // Loading without a crash is not enough: the game must also run on with whatever was left
        // of the scene.
        g.frames(3);
        EXPECT_TRUE(logged(g, c.message)) << c.what << "\n" << ::testing::PrintToString(g.logs);
    }
}

// A reference the scene leaves empty, or points at nothing, is reported when
// the game uses it, by the file, the object, the component and the field.
TEST(Content, AnEmptyReferenceIsNamedByItsFileObjectAndFieldWhenUsed) {
    namespace fs = std::filesystem;
    fs::path dir = tempPath("empty-ref");
    fs::create_directories(dir / "scenes");
    // A leaves the reference empty and B names a path that doesn't exist. Both must give the same
    // kind of message on use, each naming its own object.
    std::ofstream(dir / "scenes" / "Empty.json") << R"({"objects": [
        {"name": "A", "components": [{"class": "Probe", "label": "a", "other": ""}]},
        {"name": "B", "components": [{"class": "Probe", "label": "b", "other": "Gone/Away"}]}]})";
    TestGame g("Empty", 1920, 1080, dir.string());
    g.frames(1);
    for (const char* obj : {"A", "B"}) g.obj(obj)->get<Probe>()->startSequence("UseOther");
    // Gives both sequences the game time to reach the empty reference and carry on past it.
    g.seconds(1.1);
    EXPECT_TRUE(
        logged(g, "an empty object reference (scenes/Empty.json: object 'A', component 'Probe', field \"other\")"))
        << ::testing::PrintToString(g.logs);
    EXPECT_TRUE(
        logged(g, "an empty object reference (scenes/Empty.json: object 'B', component 'Probe', field \"other\")"));
    // Written to the journal by the sequences, so a sequence stopped by its empty reference would
    // leave its entry out.
    EXPECT_TRUE(journalHas("used a") && journalHas("used b")) << "the sequences went on";
}

}  // namespace
}  // namespace yt::test
