// The party table after the kitchen ("Level3Part"), and the ways out of both
// scenes: the meal cheered to the level-up menu, its home and next buttons
// through the loader, and the kitchen's own LoadLevel and LoadLevel1.
#include <gtest/gtest.h>

#include "levels/nuggets/level3_manager.h"
#include "support/fixture.h"

namespace yt::test {
namespace {

using J = nlohmann::json;

TEST(NuggetsParty, TheMealIsCheeredAndTheLevelUpMenuOpensFiveSecondsIn) {
    GameScene g("Level3Part");
    g.seconds(6);
    J start = sceneStart(g.events, "Level3Part");
    ASSERT_FALSE(start.is_null());
    auto at = [&](double s, const J& p) { expectAfter(g.events, 0, start, s, p); };
    at(0, {{"ev", "banner"}, {"action", "show"}});
    at(1, {{"ev", "particle"}, {"object", "Confetti"}, {"action", "play"}});
    at(1, {{"ev", "sound"}, {"action", "play"}, {"name", "completion"}});
    at(1, {{"ev", "sound"}, {"action", kSpoken}, {"name", kExpressions}});
    at(3, {{"ev", "particle"}, {"object", "Hearts"}, {"action", "play"}});
    at(3, {{"ev", "sound"}, {"action", kSpoken}, {"name", kExpressions}});
    at(5, {{"ev", "particle"}, {"object", "MealStars"}, {"action", "play"}});
    at(5, {{"ev", "active"}, {"object", "Canvas/LevelUpMenu"}, {"value", true}});
    at(5, {{"ev", "active"}, {"object", "Canvas/MoreGames"}, {"value", false}});
    at(5, {{"ev", "flag"}, {"object", "Canvas/LevelUpMenu/LevelUpImage"}, {"flag", "levelUpIn"}});
    at(5, {{"ev", "sound"}, {"action", "play"}, {"name", "Congratulations"}});
    EXPECT_EQ(g.count({{"ev", "sound"}, {"name", "Congratulations"}}), 1u);
    EXPECT_TRUE(g.obj("Kid")->clip()->playing()) << "the child eats all along";
    EXPECT_TRUE(g.contentErrors().empty()) << g.contentErrors().front();
}

struct Leave {
    const char* button;
    const char* scene;  // the loader is asked for this
};

// Both buttons go through the loader: the loading panel and the
// interstitial at once, the promotion after it.
TEST(NuggetsParty, HomeGoesToTheSelectionAndNextToTheDressUpThroughTheLoader) {
    for (Leave l : {Leave{"Home", "Selection"}, Leave{"Next", "DressUp"}}) {
        SCOPED_TRACE(l.button);
        GameScene g("Level3Part");
        g.seconds(6);
        std::string path = std::string("Canvas/LevelUpMenu/LevelUpImage/") + l.button;
        g.click(path);
        auto clicks = g.find("click", {{"object", path}});
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks[0]["method"], "LoadLevel");
        EXPECT_EQ(clicks[0]["arg"], l.scene);
        long click = findEvent(g.events, {{"ev", "click"}, {"object", path}});
        std::vector<long> at =
            expectInOrder(g.events,
                          {{{"ev", "active"}, {"object", "Canvas/Loader/LoadPanel"}, {"value", true}},
                           {{"ev", "interstitial"}, {"action", "show"}}},
                          static_cast<size_t>(click));
        ASSERT_EQ(at.size(), 2u);
        EXPECT_EQ(g.events[static_cast<size_t>(at[1])]["frame"], clicks[0]["frame"]);
    }
}

// The kitchen's LoadLevel asks the loader and then removes the banner;
// LoadLevel1 changes the scene at once.
TEST(NuggetsParty, TheKitchensLoadLevelRemovesTheBannerAfterAskingTheLoader) {
    {
        GameScene g("Nuggets");
        g.frames(1);
        size_t from = g.events.size();
        Level3Manager::Instance()->LoadLevel("Selection");
        g.frames(1);
        std::vector<long> at =
            expectInOrder(g.events,
                          {{{"ev", "active"}, {"object", "Canvas/Loader/LoadPanel"}, {"value", true}},
                           {{"ev", "banner"}, {"action", "hide"}}},
                          from);
        EXPECT_EQ(at.size(), 2u);
    }
    GameScene g("Nuggets");
    g.frames(1);
    Level3Manager::Instance()->LoadLevel1("Level3Part");
    g.frames(2);
    EXPECT_EQ(g.e().sceneName(), "Level3Part");
    EXPECT_EQ(g.count({{"ev", "active"}, {"object", "Canvas/Loader/LoadPanel"}, {"value", true}}), 0u)
        << "no loading panel";
}

}  // namespace
}  // namespace yt::test
