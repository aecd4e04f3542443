// Scene files: what loads, and how each kind of mistake is reported while the
// rest of the scene still loads and the game keeps running.
#include <gtest/gtest.h>

#include "platform/content.h"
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

}  // namespace
}  // namespace yt::test
