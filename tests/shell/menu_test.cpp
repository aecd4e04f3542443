// The main menu and the level selection on the game's own scenes, with the
// objects it keeps: the welcome two seconds in, the play button, the banner
// on the way into the selection and out of it to a level.
#include <gtest/gtest.h>

#include "shell/selection_controller.h"
#include "shell_game.h"

namespace yt::test {
namespace {

struct GameScenes : ShellGame {
    explicit GameScenes(const std::string& scene) : ShellGame(scene, "scripted", YT_GAME_CONTENT_DIR) {
        ads().completeBanner(true);
        frames(1);
    }
};

TEST(MainMenu, WelcomeStarsSoundAndBannerComeTogetherTwoSecondsIn) {
    GameScenes g("MainScene");  // its start-up ran on frame 0
    size_t mark = g.events.size();
    g.frames(118);  // up to frame 119
    EXPECT_TRUE(g.find("particle", {{"object", "WelcomeStars"}}, mark).empty());
    EXPECT_TRUE(g.find("sound", {{"name", "welcome"}}, mark).empty());
    EXPECT_TRUE(g.find("banner", {{"action", "show"}}, mark).empty());
    g.frames(1);
    EXPECT_EQ(g.frameOf("particle", {{"object", "WelcomeStars"}, {"action", "play"}}, mark), 120);
    EXPECT_EQ(g.frameOf("sound", {{"name", "welcome"}, {"action", "play"}}, mark), 120);
    EXPECT_EQ(g.frameOf("banner", {{"action", "show"}}, mark), 120);
}

TEST(MainMenu, PlayAsksTheLoaderASecondLaterThenHidesTheBannerAndTakesNoSecondPress) {
    GameScenes g("MainScene");
    g.seconds(2.5);
    ASSERT_TRUE(g.bannerShown());
    g.click("Canvas/Play");
    int64_t clicked = g.frameOf("click", {{"object", "Canvas/Play"}});
    ASSERT_GE(clicked, 0);
    EXPECT_EQ(g.frameOf("particle", {{"object", "PlayConfetti"}, {"action", "play"}}), clicked);
    EXPECT_FALSE(g.obj("Canvas/Play")->get<Button>()->interactable);
    g.click("Canvas/Play");
    g.seconds(1);
    EXPECT_EQ(g.find("sequence", {{"name", "select"}}).size(), 1u) << "one press only";

    size_t asked = 0, hidden = 0;
    for (size_t i = 0; i < g.events.size(); ++i) {
        const auto& f = g.events[i];
        if (f["ev"] == "sequence" && f["name"] == "GotoScene" && !asked) asked = i;
        if (f["ev"] == "banner" && f["action"] == "hide" && !hidden) hidden = i;
    }
    ASSERT_TRUE(asked && hidden);
    EXPECT_EQ(g.events[asked]["frame"], clicked + 60) << "the loader is asked 1 s after the press";
    EXPECT_EQ(g.events[hidden]["frame"], clicked + 60);
    EXPECT_GT(hidden, asked) << "the banner is hidden after the request";
    g.seconds(1);
    EXPECT_EQ(g.e().sceneName(), "Selection");
    EXPECT_EQ(g.frameOf("scene", {{"name", "Selection"}}), clicked + 90) << "and the loader's 0.5 s";
}

TEST(Selection, ShowsTheBannerBeforeItsStartUpAndALevelButtonGoesStraightToTheLevel) {
    GameScenes g("MainScene");
    g.manager().RemoveBannerAd();  // as the menu leaves it
    g.e().changeScene("Selection");
    g.frames(1);  // loaded at the end of this frame; start-up comes with the next
    ASSERT_EQ(g.e().sceneName(), "Selection");
    EXPECT_TRUE(g.bannerShown());
    EXPECT_FALSE(selectionController::Instance()) << "no start-up code has run yet";
    g.frames(1);
    EXPECT_TRUE(selectionController::Instance());

    size_t mark = g.events.size();
    g.click("Canvas/Lunchbox");
    int64_t clicked = g.frameOf("click", {{"object", "Canvas/Lunchbox"}}, mark);
    ASSERT_GE(clicked, 0);
    EXPECT_EQ(g.frameOf("scene", {{"name", "Lunchbox"}}, mark), clicked) << "at once";
    int64_t hidden = g.frameOf("banner", {{"action", "hide"}}, mark);
    EXPECT_EQ(hidden, clicked);
    EXPECT_TRUE(g.find("interstitial", {}, mark).empty());
    EXPECT_TRUE(g.find("active", {{"object", "Canvas/Loader/LoadPanel"}, {"value", true}}, mark).empty());
}

}  // namespace
}  // namespace yt::test
