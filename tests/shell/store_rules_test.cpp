// The ads as a children's store asks for them, on the game's own content: the
// audience the ad network is told about, no interstitial before a level has
// been played, the interstitial and the promotion closable at once, one
// banner, the strip and the promotion marked as ads, and a game without ads
// (adMode "none") that still goes from scene to scene.
#include <gtest/gtest.h>

#include "platform/online/ads.h"
#include "promo/ad_mob_manager.h"
#include "shell/load_scene_control.h"
#include "support/fixture.h"
#include "support/process.h"

namespace yt::test {
namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

struct AudienceCase {
    const char* what;
    Settings settings;
    bool childDirected;
    const char* rating;
    bool reported;  // a content error names the setting
};

// What the settings say reaches the network as they say it; what they leave out, or
// give in a form the network would not read, becomes the child-directed, G-rated request.
TEST(AdAudience, TheSettingsReachTheNetworkAndDefaultToChildDirectedAndG) {
    for (const AudienceCase& c : {
             AudienceCase{"as shipped", {}, true, "G", false},
             AudienceCase{"both empty", {{"adChildDirected", ""}, {"adMaxContentRating", ""}}, true, "G", true},
             AudienceCase{"general audience asked for", {{"adChildDirected", "false"}}, false, "G", false},
             AudienceCase{"child-directed said so", {{"adChildDirected", "true"}}, true, "G", false},
             AudienceCase{"a flag that is not true or false", {{"adChildDirected", "no"}}, true, "G", true},
             AudienceCase{"rating PG", {{"adMaxContentRating", "PG"}}, true, "PG", false},
             AudienceCase{"rating MA", {{"adMaxContentRating", "MA"}}, true, "MA", false},
             AudienceCase{"an unknown rating", {{"adMaxContentRating", "X"}}, true, "G", true},
             AudienceCase{"a rating in lower case", {{"adMaxContentRating", "pg"}}, true, "G", true},
         }) {
        GameScene g("MainScene", 1920, 1080, c.settings);
        g.frames(1);
        const DemoAdNetwork& net = g.e().system<DemoAdNetwork>();
        ASSERT_TRUE(net.initialized()) << c.what;
        EXPECT_EQ(net.config().childDirected, c.childDirected) << c.what;
        EXPECT_EQ(net.config().maxContentRating, c.rating) << c.what;
        EXPECT_EQ(!g.contentErrors().empty(), c.reported) << c.what;
    }
}

// The engine's defaults, with no settings file at all (the test content has none).
TEST(AdAudience, WithoutAnySettingsTheRequestIsChildDirectedAndG) {
    TestGame g("");
    g.e().settings().set("adMode", "scripted");
    g.e().loadSceneNow("ShellLoad");
    g.frames(1);
    ASSERT_FALSE(g.e().settings().has("adChildDirected"));
    const DemoAdNetwork& net = g.e().system<DemoAdNetwork>();
    EXPECT_TRUE(net.config().childDirected);
    EXPECT_EQ(net.config().maxContentRating, "G");
}

// The lunchbox left by its level-up menu's home button, with an interstitial loaded.
struct Leaving : GameScene {
    explicit Leaving(bool levelPlayed) : GameScene("Lunchbox", 1920, 1080, {{"adMode", "scripted"}}) {
        frames(1);
        ads().completeInterstitial(true);
        frames(1);
        AdMobManager::Instance()->levelPlayed = levelPlayed;
        obj("Canvas/Loader")->get<LoadSceneControl>()->LoadScene("Selection");
        frames(1);
    }
    DemoAdNetwork& ads() { return e().system<DemoAdNetwork>(); }
    bool shown(const std::string& path) { return obj(path) && obj(path)->activeInHierarchy(); }
};

TEST(Interstitial, NoneUntilALevelHasBeenPlayed) {
    {
        GameScene menu("MainScene");
        menu.frames(1);
        EXPECT_FALSE(AdMobManager::Instance()->levelPlayed) << "at launch";
    }
    Leaving before(false);
    EXPECT_FALSE(before.ads().interstitialShowing());
    EXPECT_EQ(before.count({{"ev", "interstitial"}, {"action", "show"}}), 0u);
    before.seconds(5.1);
    EXPECT_TRUE(before.shown("Canvas/Loader/PromoPanel")) << "the road goes on after 5 s, as without an interstitial";

    GameScene level("Lunchbox", 1920, 1080, {{"adMode", "scripted"}});
    level.frames(1);
    EXPECT_TRUE(AdMobManager::Instance()->levelPlayed) << "a level's manager says so";
    Leaving after(true);
    EXPECT_TRUE(after.ads().interstitialShowing());
}

// Closable from the first frame either is on screen: 1/60 s, not 5 s.
TEST(Interstitial, TheInterstitialAndThePromotionCloseFromTheirFirstFrame) {
    Leaving g(true);
    ASSERT_TRUE(g.shown("AdOverlay/Interstitial"));
    ASSERT_TRUE(g.shown("AdOverlay/Interstitial/Close"));
    int64_t shownAt = g.frameOf("interstitial", {{"action", "show"}});
    g.click("AdOverlay/Interstitial/Close");  // a tap: down one frame, up the next
    EXPECT_LE(g.frameOf("interstitial", {{"action", "closed"}}) - shownAt, 3) << "the close button works at once";
    g.frames(1);
    ASSERT_TRUE(g.shown("Canvas/Loader/PromoPanel"));
    EXPECT_TRUE(g.shown("Canvas/Loader/PromoPanel/Close"));
    g.click("Canvas/Loader/PromoPanel/Close");
    g.seconds(1);
    EXPECT_EQ(g.e().sceneName(), "Selection");
}

TEST(Banner, OneAtATimeThroughFailuresAndScenes) {
    GameScene g("Selection", 1920, 1080, {{"adMode", "scripted"}});
    g.frames(1);
    DemoAdNetwork& net = g.e().system<DemoAdNetwork>();
    net.completeBanner(false);
    g.seconds(1.1);  // replaced: a new banner shown
    net.completeBanner(true);
    g.frames(1);
    g.e().changeScene("Lunchbox");
    g.frames(2);
    size_t banners = 0, shown = 0;
    g.e().forEachObject([&](SceneObject& o) {
        if (o.name() != "Banner") return;
        ++banners;
        shown += o.activeInHierarchy();
    });
    EXPECT_EQ(banners, 1u);
    EXPECT_EQ(shown, 1u);
}

TEST(AdMarks, TheStripThePromotionAndTheInterstitialSayTheyAreAds) {
    GameScene level("Lunchbox");
    level.frames(1);
    ASSERT_TRUE(level.obj("AdOverlay/Interstitial/AdMark")) << "the house ad's full-screen page";
    EXPECT_EQ(level.obj("AdOverlay/Interstitial/AdMark")->image()->sprite->name, "ad_mark");
    EXPECT_TRUE(level.obj("AdOverlay/Interstitial/AdMark")->activeSelf()) << "shown whenever the interstitial is";
    for (const char* mark : {"Canvas/MoreGames/AdMark", "Canvas/Loader/PromoPanel/AdMark"}) {
        ASSERT_TRUE(level.obj(mark)) << mark;
        EXPECT_EQ(level.obj(mark)->image()->sprite->name, "ad_mark") << mark;
        EXPECT_TRUE(level.obj(mark)->activeSelf()) << mark << ": shown whenever its ad is";
    }
    GameScene menu("MainScene");
    menu.frames(1);
    EXPECT_TRUE(menu.obj("Canvas/MoregamePanel/Board/Strip/AdMark")->activeSelf());
}

TEST(Panels, SayWhoTheGameIsForAndHowItsAdsAreAskedFor) {
    GameScene menu("MainScene");
    menu.frames(1);
    std::string learn = menu.obj("Canvas/LearnPanel/Board/Body")->get<TextLabel>()->text;
    std::string privacy = menu.obj("Canvas/PrivacyPanel/Board/Body")->get<TextLabel>()->text;
    EXPECT_NE(learn.find("children of two to six"), std::string::npos) << learn;
    EXPECT_EQ(privacy.find("as for a child"), std::string::npos) << privacy;
    EXPECT_NE(privacy.find("child-directed"), std::string::npos) << privacy;
}

TEST(NoAds, NothingOfTheAdsShowsAndTheScenesStillChange) {
    GameScene menu("MainScene", 1920, 1080, {{"adMode", "none"}});
    menu.seconds(3);
    EXPECT_FALSE(menu.obj("Canvas/More")->activeSelf()) << "no more-games button";
    EXPECT_FALSE(menu.e().find("AdOverlay", true)) << "no banner, no house ad";

    GameScene level("Lunchbox", 1920, 1080, {{"adMode", "none"}});
    level.frames(1);
    EXPECT_FALSE(level.obj("Canvas/MoreGames")->activeSelf()) << "no strip";
    level.obj("Canvas/Loader")->get<LoadSceneControl>()->LoadScene("Selection");
    level.frames(1);
    EXPECT_FALSE(level.obj("Canvas/Loader/LoadPanel")->activeSelf());
    level.seconds(1);
    EXPECT_EQ(level.e().sceneName(), "Selection") << "after the loader's own delay, as if each ad had closed at once";
    for (const char* ev : {"banner", "interstitial", "fetch"}) EXPECT_EQ(level.eventsOf(ev).size(), 0u) << ev;
    EXPECT_EQ(level.count({{"ev", "active"}, {"object", "Canvas/Loader/PromoPanel"}, {"value", true}}), 0u);
    EXPECT_EQ(level.contentErrors(), std::vector<std::string>{});
}

// The whole game played by itself without ads: every level, and nothing of an ad in the trace.
TEST(NoAds, TheWholeGamePlaysThrough) {
    GameRun run = playHeadless("no-ads", {"--autoplay", "--ads", "none"});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    EXPECT_NE(run.result.out.find("; back at the level selection. Done."), std::string::npos) << run.result.out;
    for (const char* ev : {"banner", "interstitial", "fetch", "gate", "url"})
        EXPECT_EQ(countEvents(run.trace, {{"ev", ev}}), 0u) << ev;
}

}  // namespace
}  // namespace yt::test
