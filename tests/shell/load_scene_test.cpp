// The scene loader on the engine: its two paths (a plain wait, or the loading
// panel, the interstitial and the promotion panel), the start scene's random
// pause, the camera fitted to the screen, the music button and the ad counter.
#include <gtest/gtest.h>

#include <set>

#include "promo/ad_panel_control.h"
#include "shell/auto_resolution.h"
#include "shell/load_scene_control.h"
#include "shell_game.h"
#include "support/case_name.h"

namespace yt::test {
namespace {

LoadSceneControl& loader(TestGame& g) { return *g.obj("Loader")->get<LoadSceneControl>(); }

// ---- without a promotion panel ----------------------------------------------------

struct DirectCase {
    const char* what;
    const char* method;
    bool inert;  // the loader's own panel stops taking presses at once
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DirectCase; without it a failure would print the raw bytes of the case.
void PrintTo(const DirectCase& c, std::ostream* os) { *os << c.what; }

class DirectChange : public ::testing::TestWithParam<DirectCase> {};

TEST_P(DirectChange, ChangesAfterTheDelayWithoutLoadingPanelInterstitialOrBanner) {
    ShellGame g("ShellLoad");
    g.ads().completeBanner(true);
    g.frames(1);
    ASSERT_TRUE(g.bannerShown());
    // Later searches start from this event index, so that the banner events of the set-up do not
    // count against the loader.
    size_t mark = g.events.size();
    int64_t asked = g.frame();
    ASSERT_TRUE(loader(g).call(GetParam().method, std::string("Second")));
    // Checked before another frame runs, so the panel has to stop taking presses within the call
    // itself.
    EXPECT_EQ(!groupInteractable(*g.obj("Loader")), GetParam().inert);
    g.frames(29);
    EXPECT_EQ(g.e().sceneName(), "ShellLoad") << "still waiting 29 frames later";
    g.frames(1);
    EXPECT_EQ(g.e().sceneName(), "Second");
    EXPECT_EQ(g.frameOf("scene", {{"name", "Second"}}), asked + 30) << "delayTime 0.5 s is 30 frames";
    EXPECT_TRUE(g.find("active", {{"object", "Canvas/LoadPanel"}, {"value", true}}).empty()) << "never shown";
    EXPECT_TRUE(g.find("banner", {}, mark).empty()) << "the banner is not touched";
    EXPECT_TRUE(g.bannerShown());
    EXPECT_TRUE(g.find("interstitial", {}, mark).empty());
}

INSTANTIATE_TEST_SUITE_P(Loader, DirectChange,
                         ::testing::Values(DirectCase{"LoadScene", "LoadScene", false},
                                           DirectCase{"LoadSceneWithAds", "LoadSceneWithAds", true}),
                         CaseName());

TEST(Loader, ASceneBeginsWithItsLoadingPanelDownEvenIfSavedUp) {
    // The constructor leaves the panel as the file has it, and the first frame takes it down.
    TestGame g("ShellLoad");  // the file has the panel shown
    EXPECT_TRUE(g.obj("Canvas/LoadPanel")->activeSelf());
    g.frames(1);
    EXPECT_FALSE(g.obj("Canvas/LoadPanel")->activeSelf());
}

// ---- with a promotion panel -----------------------------------------------------------

struct PromoGame : ShellGame {
    PromoGame() : ShellGame("ShellPromo") { manager().levelPlayed = true; }  // left as after a level
    bool loading() const { return active("Canvas/LoadPanel"); }
    bool promo() const { return active("Canvas/Promo"); }
    // Plays the child closing the panel, after which the scene changes 30 frames later.
    void closePromo() { obj("Canvas/Promo")->get<AdPanelControl>()->CloseAndLoadScene(); }
};

TEST(Loader, WithAPromotionPanelOnlyTheChildClosingItChangesTheScene) {
    PromoGame g;  // no interstitial ever loads
    g.ads().completeBanner(true);
    g.frames(1);
    int64_t asked = g.frame();
    // Within this call, before another frame runs, the banner and the confetti go and the loading
    // panel comes up. No interstitial has loaded, so none is shown and the promotion waits the
    // full 5 s, or 300 frames.
    loader(g).LoadScene("Second");
    EXPECT_FALSE(g.bannerShown());
    EXPECT_FALSE(g.active("Confetti"));
    EXPECT_TRUE(g.loading());
    EXPECT_EQ(g.find("interstitial", {{"action", "show"}}).size(), 0u);

    g.frames(299);
    EXPECT_TRUE(g.loading()) << "the loading panel stays up for the whole 5 s";
    EXPECT_FALSE(g.promo());
    g.frames(1);
    EXPECT_FALSE(g.loading());
    EXPECT_TRUE(g.promo()) << "5 s after the request";
    EXPECT_EQ(g.frameOf("active", {{"object", "Canvas/Promo"}, {"value", true}}), asked + 300);

    size_t mark = g.events.size();
    loader(g).LoadSceneAfterAdMobAd();  // a second call changes nothing
    EXPECT_FALSE(g.loading());
    EXPECT_TRUE(g.promo());
    EXPECT_TRUE(g.find("active", {}, mark).empty());

    g.seconds(60);
    EXPECT_EQ(g.e().sceneName(), "ShellPromo") << "the loader never goes on by itself";
    // Measured anew from the closing: after a minute of waiting the change still takes its own 30
    // frames.
    asked = g.frame();
    g.closePromo();
    g.frames(30);
    EXPECT_EQ(g.e().sceneName(), "Second");
    EXPECT_EQ(g.frameOf("scene", {{"name", "Second"}}), asked + 30);
}

TEST(Loader, AnInterstitialClosedAfterThreeSecondsBringsThePromotionAndTheFiveSecondCallChangesNothing) {
    PromoGame g;
    g.ads().completeInterstitial(true);
    g.frames(1);
    int64_t asked = g.frame();
    loader(g).LoadScene("Second");
    ASSERT_TRUE(g.ads().interstitialShowing());
    g.frames(180);
    EXPECT_TRUE(g.loading());
    g.ads().closeInterstitial();  // the child closes it at 3 s
    // The closing is acted on in the next frame: 180 frames of showing and this one make the 181
    // checked below.
    g.frames(1);
    EXPECT_FALSE(g.loading());
    EXPECT_TRUE(g.promo());
    EXPECT_EQ(g.frameOf("active", {{"object", "Canvas/Promo"}, {"value", true}}), asked + 181);
    size_t mark = g.events.size();
    // The 5 s call of the request falls due at frame 300. The 181 frames so far and these 180
    // reach 361, so it has come and must have left both panels alone.
    g.seconds(3);
    EXPECT_FALSE(g.loading());
    EXPECT_TRUE(g.promo());
    EXPECT_TRUE(g.find("active", {{"object", "Canvas/Promo"}}, mark).empty());
    EXPECT_TRUE(g.find("active", {{"object", "Canvas/LoadPanel"}}, mark).empty());
    EXPECT_EQ(g.e().sceneName(), "ShellPromo");
}

TEST(Loader, TheFiveSecondCallAfterTheSceneHasGoneIsLetGo) {
    PromoGame g;
    g.ads().completeInterstitial(true);
    g.frames(1);
    loader(g).LoadScene("Second");
    g.seconds(1);
    g.ads().closeInterstitial();
    g.frames(1);
    g.closePromo();
    g.seconds(1);
    ASSERT_EQ(g.e().sceneName(), "Second");
    // 60 + 1 + 60 frames have passed, and these 240 reach 361, so the call due at frame 300 comes
    // when its scene has already been replaced.
    g.seconds(4);  // past the 5-second call
    EXPECT_EQ(g.e().sceneName(), "Second");
    // Searching backwards from position 0 looks at the start of the line alone, so npos means that
    // the line does not begin with "content error".
    for (const std::string& line : g.logs) EXPECT_EQ(line.rfind("content error", 0), std::string::npos) << line;
}

// ---- the start scene and the screen ------------------------------------------------------

TEST(StartScene, AsksForTheMainMenuAfterARealNumberOfSecondsFromThreeToFive) {
    std::set<int64_t> seen;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        // Starts without a scene, so that the generator can be seeded before the start scene draws
        // its pause from it.
        TestGame g("");
        g.e().random().seed(seed);
        g.e().loadSceneNow("ShellStart");
        g.seconds(5.1);
        int64_t asked = -1;
        for (const auto& f : g.eventsOf("sequence"))
            if (f["name"] == "GotoScene") {
                asked = f["frame"];
                break;
            }
        ASSERT_NE(asked, -1) << "seed " << seed << ": no request within 5 s";
        EXPECT_GE(asked, 180) << "seed " << seed;  // 3 s
        EXPECT_LE(asked, 300) << "seed " << seed;  // 5 s
        EXPECT_EQ(g.e().sceneName(), "MainScene") << "seed " << seed;
        seen.insert(asked);
    }
    // Whole seconds would give at most three different frames: 180, 240 and 300. The range holds
    // 121 frames, and the 200 seeds must hit more than 60 of them.
    EXPECT_GT(seen.size(), 60u) << "the pause is a real number, not whole seconds";
}

struct ScreenCase {
    const char* what;
    int w, h;
    // The size is half the height of the view in world units, and stripY is 0.8 less, for example
    // 7.3 and 6.5. The ratio is a class from 0 to 3, not width divided by height: 1920x1080 has 0
    // and 1080x1920 has 1.
    float ratio, size, stripY;
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.what; }

class FitToScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(FitToScreen, SetsTheViewAndPutsTheStripBelowTheTopEdge) {
    const ScreenCase& c = GetParam();
    TestGame g("ShellStart", c.w, c.h);
    g.frames(1);
    EXPECT_EQ(g.obj("Fit")->get<AutoResolution>()->ratio, c.ratio);
    EXPECT_FLOAT_EQ(g.obj("Main Camera")->get<Camera>()->orthographicSize, c.size);
    Vec3 strip = g.obj("Strip")->position();
    EXPECT_FLOAT_EQ(strip.y, c.stripY);
    EXPECT_FLOAT_EQ(strip.x, 0);
    EXPECT_NEAR(c.size - strip.y, 0.8f, 1e-5) << "0.8 below the top of the view";
    float wide = g.e().screenToWorld({static_cast<float>(c.w), 0, 0}).x - g.e().screenToWorld({0, 0, 0}).x;
    if (c.w > c.h) EXPECT_GE(wide, 14.6f * 16 / 9 - 1e-3f) << "the width of a 16:9 view fits";
    // The canvas keeps its place over the world: canvas units per world unit as on 16:9.
    Canvas canvas;  // of the 1920x1080 reference
    // On 2048x1536 the view is about 19.47 units high, so 14.6 units cover 1152 pixels. The canvas
    // scale there is 2048 / 1920, and 1080 times that is 1152 too.
    if (c.w > c.h)
        EXPECT_NEAR(1080 * canvas.scale(), g.e().worldToScreen({14.6f, 0, 0}).x - g.e().worldToScreen({0, 0, 0}).x,
                    0.01f);
}

// A grown size is 7.3 times 16:9 divided by the screen's own aspect: 4:3 gives 4/3, and 1280x800,
// which is 1.6, gives 10/9. Landscape screens wider than 16:9 keep 7.3, and the square is classed
// with portrait.
INSTANTIATE_TEST_SUITE_P(
    AutoResolution, FitToScreen,
    ::testing::Values(ScreenCase{"landscape 1920x1080", 1920, 1080, 0, 7.3f, 6.5f},
                      ScreenCase{"portrait 1080x1920", 1080, 1920, 1, 7.3f, 6.5f},
                      ScreenCase{"tall 1080x2400", 1080, 2400, 2, 8.3f, 7.5f},
                      ScreenCase{"taller 720x2200", 720, 2200, 3, 8.3f, 7.5f},
                      // Narrower than 16:9: the view grows until 26 units of width fit.
                      ScreenCase{"tablet 2048x1536", 2048, 1536, 0, 7.3f * 4 / 3, 7.3f * 4 / 3 - 0.8f},
                      ScreenCase{"wide 1280x800", 1280, 800, 0, 7.3f * 10 / 9, 7.3f * 10 / 9 - 0.8f},
                      ScreenCase{"square 1200x1200", 1200, 1200, 1, 7.3f, 6.5f},
                      ScreenCase{"phone 2532x1170", 2532, 1170, 0, 7.3f, 6.5f},
                      ScreenCase{"wider 2560x1080", 2560, 1080, 0, 7.3f, 6.5f}),
    CaseName());

// ---- music and the ad counter ----------------------------------------------------------

TEST(Loader, TheMusicButtonStopsThenRestoresTheMusicAndItsPicture) {
    ShellGame g("ShellLoad");
    Ref<AudioSource> music = g.obj("Music")->get<AudioSource>();
    Ref<Image> picture = g.obj("Canvas/MusicButton")->image();
    ASSERT_TRUE(music->isPlaying());
    g.click("Canvas/MusicButton");
    EXPECT_FALSE(music->isPlaying());
    // Ends the test before the next line reads the name of a missing sprite.
    ASSERT_TRUE(picture->sprite);
    EXPECT_EQ(picture->sprite->name, "wide") << "SoundOff";
    g.click("Canvas/MusicButton");
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(picture->sprite->name, "box") << "SoundOn";
}

TEST(Loader, AdOpenedCountsIntoItsLabel) {
    ShellGame g("ShellLoad");
    // The method is called by name, so the string has to match its spelling letter for letter. The
    // count carries over from one call to the next.
    for (int i = 0; i < 3; ++i) loader(g).call("AdOPened");
    EXPECT_EQ(g.obj("Canvas/Count")->get<TextLabel>()->text, "Ad Opened:3");
}

}  // namespace
}  // namespace yt::test
