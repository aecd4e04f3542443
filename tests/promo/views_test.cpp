// The more-games strip and the promotion panel as a child meets them: slots
// that fill as their pictures come, paging by sliding and by groups, presses
// that open links, and the panel's loading and promotion looks. The feeds come
// from a server in this process; presses go through the pointer.
#include <gtest/gtest.h>

#include <set>

#include "platform/online/http.h"
#include "promo/ad_panel_control.h"
#include "promo/more_game_control.h"
#include "shell/load_scene_control.h"
#include "support/case_name.h"
#include "support/http_server.h"
#include "support/pictures.h"

namespace yt::test {
namespace {

// Serves small feeds from a test server, loads the Views scene against them and checks what the
// strip and the panel show and which links they open. The fixture's serveStrip and servePromo come
// before begin, because begin loads the scene and runs its first frame. Replies can be held back,
// and a test then releases them by path to choose when a feed or picture arrives. Between steps
// the tests count frames, or wait with settle and runUntil.
const std::string kStrip = "Canvas/Strip/";
const std::string kSlots = "Canvas/Strip/Window/Content/";
const std::string kPromo = "Canvas/Loader/Promo/";

// The &amp; stays as five characters and is compared in that form, so a feed reader or opener that
// turned it into & would fail the tests.
std::string link(int i) {
    return "https://store.example/g" + std::to_string(i) + "?from=yt&amp;slot=" + std::to_string(i);
}

class Views : public ::testing::Test {
protected:
    // Declared before game, so the game is destroyed first and the server is still there while it
    // goes.
    TestServer server;
    std::unique_ptr<TestGame> game;

    // The strip's feed: `games` games whose pictures are 10 + i pixels wide, at /<prefix>p<i>.png.
    void serveStrip(int games, bool held = false, const std::string& prefix = "") {
        std::string feed = "<data>";
        for (int i = 0; i < games; ++i) {
            std::string path = "/" + prefix + "p" + std::to_string(i) + ".png";
            feed += "<game><name>Game " + std::to_string(i) + "</name><img>" + server.base() + path + "</img><link>" +
                    link(i) + "</link></game>";
            // Width tells the pictures apart: game 2's is 12 pixels wide, so the width of a slot's
            // sprite shows whose picture it holds.
            Reply r(pngOf(10 + i, 8, 0x3366CC), 200, "image/png");
            server.serve(path, held ? r.heldBack() : r);
        }
        server.serve("/mobileGameAd2.xml", Reply(feed + "</data>"));
    }
    // The panel's feed: its first game's picture (64 x 36) at /promo.png.
    void servePromo(bool held) {
        // Five fields to a game, with the picture third and the link fourth; p is empty but still
        // holds its place. The strip's games here stay below number 7, so an opened link tells
        // which view sent it.
        server.serve("/mobileGameAd.xml",
                     Reply("<data><game><name>Soup</name><p/><img>" + server.base() + "/promo.png</img><link>" +
                           link(7) + "</link><show>true</show></game></data>"));
        Reply r(pngOf(64, 36, 0xCC6633), 200, "image/png");
        server.serve("/promo.png", held ? r.heldBack() : r);
    }
    TestGame& begin(const std::string& host) {
        game = std::make_unique<TestGame>("");
        // Settings go in before the scene loads, so its views find them when they start. A second
        // call builds the new game before the old one is destroyed.
        game->e().settings().set("feedHost", host);
        game->e().settings().set("adMode", "offline");      // the interstitial never comes: the panel opens after 5 s
        game->e().settings().set("parentalGate", "false");  // the views' links, not the gate in front of them
        game->e().loadSceneNow("Views");
        game->frames(1);
        return *game;
    }

    SceneObject& at(const std::string& path) const { return *game->obj(path); }
    bool shown(const std::string& path) const { return game->obj(path)->activeSelf(); }
    MoreGameControl& strip() const { return *game->obj("Canvas/Strip")->get<MoreGameControl>(); }
    // kSlots ends in a slash; without it the path names the row itself, which is what slides.
    float contentX() const { return at(kSlots.substr(0, kSlots.size() - 1)).position().x; }
    Sprite slotPicture(int i) const { return at(kSlots + "Slot" + std::to_string(i)).image()->sprite; }
    bool loadingMark(int i) const { return shown(kSlots + "Slot" + std::to_string(i) + "/Loading"); }

    // Pointer down, a frame, pointer up, a frame: the click's handler runs on the second frame.
    void click(const std::string& path) {
        game->press(game->screenOf(path));
        game->frames(1);
        game->release();
        game->frames(1);
    }
    std::vector<std::string> opened() const { return game->linksOpened(); }
    std::vector<std::string> contentErrors() const { return game->contentErrors(); }
};

TEST_F(Views, MoreGamesThanSlotsIgnoreTheExtraPicturesButTheirLinksStillOpen) {
    serveStrip(5);
    begin(server.base());
    ASSERT_TRUE(settle(*game));
    EXPECT_EQ(server.hits("/p3.png") + server.hits("/p4.png"), 2u) << "every game's picture is fetched";
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(slotPicture(i)) << i;
        EXPECT_EQ(slotPicture(i)->w, 10 + i) << "slot " << i << " has picture " << i;
        EXPECT_FALSE(loadingMark(i)) << i;
    }
    EXPECT_EQ(contentErrors(), std::vector<std::string>{}) << "a picture without a slot is no error";

    click(kStrip + "Extra");  // bound to game 3, which has no slot
    // Records run from 0 to 4 here: 4 is the last one, while 5 and -1 fall outside and open
    // nothing.
    strip().ShowMoreGame(4);
    strip().ShowMoreGame(5);  // the feed is shorter
    strip().ShowMoreGame(-1);
    EXPECT_EQ(opened(), (std::vector<std::string>{link(3), link(4)}));
}

TEST_F(Views, PicturesArrivingInAnyOrderFillTheSlotOfTheirOwnRecord) {
    const std::vector<std::vector<int>> orders = {{2, 0, 1}, {1, 2, 0}, {0, 1, 2}};
    for (size_t c = 0; c < orders.size(); ++c) {
        // The server lives through the three orders, so each has its own picture paths and a reply
        // released in one cannot answer for the next.
        std::string prefix = "order" + std::to_string(c);
        serveStrip(3, true, prefix);
        begin(server.base());
        // Three requests pending means the feed has been read and no picture has come yet, so the
        // releases below alone decide the order.
        ASSERT_TRUE(runUntil(*game, [&] { return game->e().system<Http>().pending() == 3; }))
            << "three pictures asked for";
        std::set<int> arrived;
        for (int id : orders[c]) {
            server.release("/" + prefix + "p" + std::to_string(id) + ".png");
            ASSERT_TRUE(runUntil(*game, [&] { return !loadingMark(id); })) << prefix << ": picture " << id;
            arrived.insert(id);
            for (int i = 0; i < 3; ++i) {
                // With the order 2, 0, 1, after the first release slot 2 shows its picture, 12
                // wide, while slots 0 and 1 keep the loading mark and the placeholder.
                bool in = arrived.count(i) != 0;
                EXPECT_EQ(loadingMark(i), !in) << prefix << ", slot " << i << " after picture " << id;
                ASSERT_TRUE(slotPicture(i));
                EXPECT_EQ(slotPicture(i)->name == "placeholder_game", !in) << prefix << ", slot " << i;
                if (in) { EXPECT_EQ(slotPicture(i)->w, 10 + i) << prefix << ", slot " << i; }
            }
        }
    }
}

TEST_F(Views, SlidingPagesOnceEachWayInSevenTenthsOfASecondAndSwapsTheDot) {
    begin(refusingBase());
    const float left = at(kStrip + "Window/LeftSpot").position().x,
                right = at(kStrip + "Window/RightSpot").position().x;
    ASSERT_FLOAT_EQ(left - right, 300);
    auto dotIs = [&](const char* sprite, float w, const std::string& when) {
        EXPECT_EQ(at(kStrip + "Dot").image()->sprite->name, sprite) << when;
        EXPECT_FLOAT_EQ(at(kStrip + "Dot").rectSize().x, w) << when << ": the dot takes its picture's own size";
        EXPECT_TRUE(shown(kStrip + "Dot")) << when;
    };
    dotIs("box", 100, "at start");
    EXPECT_FLOAT_EQ(contentX(), left);

    click(kStrip + "Left");  // already on the left
    game->frames(30);
    EXPECT_FLOAT_EQ(contentX(), left) << "left at the start does nothing";
    EXPECT_FALSE(strip().isRightGroupVisible);
    dotIs("box", 100, "after left at the start");

    // Frames after the click's frame, and where the row stands then: linear, 42 frames of 1/60 s.
    struct Step {
        int frames;
        float part;
    };
    // Frame counts run from the click, not from the step before. At frame 10 the row has gone 300
    // * 10 / 42, about 71; the step at 60 shows that it stays at its end.
    const Step slide[] = {{0, 0}, {10, 10 / 42.f}, {21, 0.5f}, {35, 35 / 42.f}, {42, 1}, {60, 1}};
    auto follow = [&](float from, float to, const std::string& way) {
        int done = 0;
        for (Step s : slide) {
            game->frames(s.frames - done);
            done = s.frames;
            EXPECT_NEAR(contentX(), from + (to - from) * s.part, 0.01) << way << ", frame " << s.frames;
        }
    };
    click(kStrip + "Right");
    EXPECT_TRUE(strip().isRightGroupVisible);
    dotIs("wide", 250, "after right");
    follow(left, right, "right");

    click(kStrip + "Right");
    game->frames(30);
    EXPECT_FLOAT_EQ(contentX(), right) << "right on the right does nothing";
    dotIs("wide", 250, "still on the right");

    // Left, and left again mid-slide: the slide goes on from where it was.
    click(kStrip + "Left");
    dotIs("box", 100, "after left");
    game->frames(19);
    click(kStrip + "Left");  // its press and release are frames 20 and 21 of the slide
    EXPECT_NEAR(contentX(), right + (left - right) * 0.5f, 0.01);
    // The row stood halfway, 150 of 300, and the remaining 21 of 42 frames must finish the slide.
    // A fresh slide of 42 frames begun by the second click would have reached only 225.
    game->frames(21);
    EXPECT_FLOAT_EQ(contentX(), left);
    EXPECT_FALSE(strip().isRightGroupVisible);
    EXPECT_EQ(contentErrors(), std::vector<std::string>{});
}

TEST_F(Views, PagingByGroupsSwitchesTheGroupsOnlyAndEitherWayTwiceIsOnce) {
    begin(refusingBase());
    struct Press {
        const char* button;
        bool group1, group2;
    };
    // Both buttons are pressed again while their group is already shown, so a button that toggled
    // instead of choosing its group would fail.
    const Press presses[] = {{"Left2", true, false},
                             {"Right2", false, true},
                             {"Right2", false, true},
                             {"Left2", true, false},
                             {"Left2", true, false}};
    const float x = contentX();
    for (const Press& p : presses) {
        click(kStrip + p.button);
        // Longer than a slide's 42 frames, so a row wrongly set moving would be away from x by
        // now.
        game->frames(45);
        EXPECT_EQ(shown(kStrip + "Group1"), p.group1) << p.button;
        EXPECT_EQ(shown(kStrip + "Group2"), p.group2) << p.button;
        EXPECT_FALSE(strip().isRightGroupVisible) << p.button;
        EXPECT_EQ(at(kStrip + "Dot").image()->sprite->name, "box") << p.button;
        EXPECT_FLOAT_EQ(contentX(), x) << p.button << ": the row does not move";
    }
}

TEST_F(Views, ASlotPressBeforeTheFeedArrivedDoesNothing) {
    struct Case {
        const char* what;
        bool server;
    };
    for (Case c : {Case{"the feed on its way", true}, Case{"no network", false}}) {
        serveStrip(3);
        // Replaces the feed just served by one game, held back. Its tags have other names, yet its
        // link must open at the end: fields are taken by position.
        server.serve("/mobileGameAd2.xml", Reply(std::string("<data><game><n>A</n><i>") + server.base() +
                                                 "/p0.png</i><l>" + link(0) + "</l></game></data>")
                                               .heldBack());
        begin(c.server ? server.base() : refusingBase());
        game->frames(5);
        click(kSlots + "Slot0");
        click(kStrip + "Extra");
        // Two click events were recorded, so the empty list of links comes from the missing feed
        // and not from a press that hit nothing.
        EXPECT_EQ(game->eventsOf("click").size(), 2u) << c.what;
        EXPECT_EQ(opened(), std::vector<std::string>{}) << c.what;
        EXPECT_TRUE(loadingMark(0)) << c.what;
        EXPECT_EQ(slotPicture(0)->name, "placeholder_game") << c.what << ": the scene's picture stays";
        if (!c.server) continue;
        server.release("/mobileGameAd2.xml");
        ASSERT_TRUE(settle(*game));
        click(kSlots + "Slot0");
        // Only one link: the presses made before the feed came are dropped, not kept for later.
        EXPECT_EQ(opened(), std::vector<std::string>{link(0)}) << c.what;
    }
}

TEST_F(Views, LinksReachTheOpenerExactlyAsTheFeedWritesThem) {
    serveStrip(2);
    servePromo(false);
    begin(server.base());
    ASSERT_TRUE(settle(*game));
    click(kSlots + "Slot1");
    game->obj("Canvas/Loader")->get<LoadSceneControl>()->LoadSceneAfterAdMobAd();  // the panel, opened
    game->frames(1);
    click(kPromo + "AdBG/Game");
    EXPECT_EQ(opened(), (std::vector<std::string>{link(1), link(7)}));
    for (const auto& f : game->eventsOf("url")) EXPECT_EQ(f["opened"], true) << f["url"];
    // Guards the test itself: without an entity in the link, the comparison above would not show
    // that it is passed on unchanged.
    EXPECT_NE(link(1).find("&amp;"), std::string::npos);
}

// The panel opens by the scene loader's road: the loading panel, an interstitial
// that never comes, and the promotion panel 5 s later.
struct PanelCase {
    const char* what;
    bool network;
    bool pictureFirst;  // the picture arrives before the panel opens
};

void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.what; }

// Views already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PromoPanel : public Views, public ::testing::WithParamInterface<PanelCase> {};

// Takes the panel through waiting for a picture, having it beforehand and getting none. The
// picture is served held back, so it arrives only where a case releases it.
TEST_P(PromoPanel, ShowsTheLookOfWhatHasArrivedAndItsCloseButtonLeadsOn) {
    const PanelCase& c = GetParam();
    servePromo(true);
    begin(c.network ? server.base() : refusingBase());
    // Each look names all three objects, so a panel caught half changed matches neither.
    auto promotionLook = [&] {
        return !shown(kPromo + "LoadBG") && !shown(kPromo + "LoadText") && shown(kPromo + "AdBG");
    };
    auto loadingLook = [&] {
        return shown(kPromo + "LoadBG") && shown(kPromo + "LoadText") && !shown(kPromo + "AdBG");
    };
    if (c.pictureFirst) {
        server.release("/promo.png");
        ASSERT_TRUE(settle(*game));
        EXPECT_FALSE(shown("Canvas/Loader/Promo"));
        EXPECT_TRUE(promotionLook()) << "the look changes while the panel is closed";
    }

    game->obj("Canvas/Loader")->get<LoadSceneControl>()->LoadScene("Basic");
    game->frames(1);
    EXPECT_TRUE(shown("Canvas/Loader/LoadPanel"));
    game->seconds(5);
    ASSERT_TRUE(shown("Canvas/Loader/Promo"));
    EXPECT_FALSE(shown("Canvas/Loader/LoadPanel"));
    EXPECT_EQ(promotionLook(), c.pictureFirst);
    EXPECT_EQ(loadingLook(), !c.pictureFirst);

    if (c.network && !c.pictureFirst) {
        game->frames(30);
        EXPECT_TRUE(loadingLook()) << "waiting, open";
        server.release("/promo.png");
        // Waits for AdBG alone, so the check that follows would catch a LoadBG or LoadText
        // switched off a frame later.
        ASSERT_TRUE(runUntil(*game, [&] { return shown(kPromo + "AdBG"); }));
        EXPECT_TRUE(promotionLook()) << "the whole look changes on the frame the picture arrives";
        EXPECT_TRUE(shown("Canvas/Loader/Promo"));
    }
    Sprite picture = at(kPromo + "AdBG/Game").image()->sprite;
    EXPECT_EQ(picture->name == "placeholder_game", !c.network) << "the promoted picture, or the scene's";
    if (c.network) { EXPECT_EQ(picture->w, 64); }

    click(kPromo + "AdBG/Game");  // hidden in the loading look: the press lands on the panel
    at(kPromo.substr(0, kPromo.size() - 1)).get<AdPanelControl>()->ShowAdGame();
    // By now the picture has come in both cases with a network, so the press and the direct call
    // open link 7 once each; without a feed neither has a link to open.
    const std::vector<std::string> expected =
        c.network ? std::vector<std::string>{link(7), link(7)} : std::vector<std::string>{};
    EXPECT_EQ(opened(), expected);

    click(kPromo + "Close");
    // The close ran on click's last frame. 27 frames later is 0.45 s, short of the loader's 0.5 s;
    // 3 more make 30 frames, exactly 0.5 s.
    game->frames(27);
    EXPECT_EQ(game->e().sceneName(), "Views") << "the loader waits its 0.5 s";
    game->frames(3);
    EXPECT_EQ(game->e().sceneName(), "Basic");
    EXPECT_EQ(contentErrors(), std::vector<std::string>{});
}

// No network with the picture first is left out: nothing could arrive before the panel opens.
INSTANTIATE_TEST_SUITE_P(Views, PromoPanel,
                         ::testing::Values(PanelCase{"picture arrives while open", true, false},
                                           PanelCase{"picture arrived before", true, true},
                                           PanelCase{"no network", false, false}),
                         CaseName());

}  // namespace
}  // namespace yt::test
