// The promotion on the game's own scenes, played through the pointer: the
// main menu's more-games strip, then the lunchbox level, its home button, the
// interstitial and the promotion panel, on to the level selection; with a feed
// server in this process and with none.
#include <gtest/gtest.h>

#include "platform/online/http.h"
#include "platform/parental_gate.h"
#include "support/case_name.h"
#include "support/http_server.h"
#include "support/pictures.h"

namespace yt::test {
namespace {

std::string stripLink(int i) { return "https://store.example/strip" + std::to_string(i) + "?from=yt&amp;at=menu"; }
const std::string kPromoLink = "https://store.example/soup?from=yt&amp;at=promo";

// Five games for four slots, pictures 40 + i pixels wide; the promotion's picture is 320 x 180.
void serveFeeds(TestServer& s) {
    std::string strip = "<?xml version=\"1.0\"?>\n<data>\n";
    for (int i = 0; i < 5; ++i) {
        std::string path = "/strip" + std::to_string(i) + ".png";
        strip += "  <game><name>Game " + std::to_string(i) + "</name><img>" + s.base() + path + "</img><link>" +
                 stripLink(i) + "</link></game>\n";
        s.serve(path, Reply(pngOf(40 + i, 30, 0x33AA66), 200, "image/png"));
    }
    s.serve("/mobileGameAd2.xml", Reply(strip + "</data>\n"));
    s.serve("/mobileGameAd.xml", Reply("<data>\n  <game><name>Soup</name><potImg>" + s.base() +
                                       "/portrait.png</potImg><landImg>" + s.base() + "/promo.png</landImg><link>" +
                                       kPromoLink + "</link><isAdShow>true</isAdShow></game>\n</data>\n"));
    s.serve("/promo.png", Reply(pngOf(320, 180, 0xEE8833), 200, "image/png"));
}

struct FeedCase {
    const char* what;
    bool feeds;  // the feed server answers; else nothing listens at the feed host
};
void PrintTo(const FeedCase& c, std::ostream* os) { *os << c.what; }

class PromotionRoad : public ::testing::TestWithParam<FeedCase> {
protected:
    TestServer server;
    std::unique_ptr<TestGame> game;
    bool feeds() const { return GetParam().feeds; }

    SceneObject& at(const std::string& path) const {
        SceneObject* o = game->obj(path).get();
        EXPECT_TRUE(o) << path;
        return *game->obj(path);
    }
    bool shown(const std::string& path) const { return at(path).activeInHierarchy(); }
    // Steps game frames until `done`, for at most `seconds` of game time.
    bool within(double seconds, const std::function<bool()>& done) {
        for (int i = 0; i < seconds * 60; ++i) {
            if (done()) return true;
            game->frames(1);
        }
        return done();
    }
    void click(const std::string& path) {
        game->press(game->screenOf(path));
        game->frames(1);
        game->release();
        game->frames(1);
    }
    // Picks up a lunchbox item, carries it over the box in half a second and lets go.
    void pack(const std::string& item) {
        ASSERT_TRUE(within(5, [&] { return at(item).trigger()->enabled(); })) << item << " made ready";
        Vec2 from = game->screenOf(item), to = game->screenOf("Level/Lunchbox");
        game->press(from);
        game->frames(1);
        for (int i = 1; i <= 30; ++i) {
            game->moveTo(from + (to - from) * (i / 30.f));
            game->frames(1);
        }
        game->release();
        game->frames(1);
    }
    // A grown-up passes the gate a link waits behind, reading its digits; nothing when none is up.
    void passGate() {
        ParentalGate& gate = game->e().system<ParentalGate>();
        for (char d : std::string(gate.showing() ? gate.code() : ""))
            click("ParentalGate/Dim/Board/Key" + std::string(1, d));
    }
    std::vector<std::string> opened() const { return game->linksOpened(); }
    std::vector<std::string> contentErrors() const { return game->contentErrors(); }
    size_t errors() const { return static_cast<size_t>(std::count(game->logs.begin(), game->logs.end(), "Error")); }
    // The strip's slots: the feed's pictures with their marks gone, or the scene's pictures still loading.
    void expectSlots(const std::string& slots, const std::string& where) {
        for (int i = 0; i < 4; ++i) {
            std::string slot = slots + "Slot" + std::to_string(i);
            Sprite s = at(slot).image()->sprite;
            ASSERT_TRUE(s) << where << " " << slot;
            EXPECT_EQ(s->name == "placeholder_game", !feeds()) << where << " " << slot;
            if (feeds()) { EXPECT_EQ(s->w, 40 + i) << where << " " << slot << " has its own game's picture"; }
            EXPECT_EQ(at(slot + "/Loading").activeSelf(), !feeds()) << where << " " << slot;
        }
    }
};

TEST_P(PromotionRoad, FromTheMainMenusStripThroughTheLunchboxAndItsPromotionToTheSelection) {
    if (feeds()) serveFeeds(server);
    game = std::make_unique<TestGame>("", 1920, 1080, YT_GAME_CONTENT_DIR);
    game->e().settings().set("feedHost", feeds() ? server.base() : refusingBase());
    game->e().addScene("Persistent");
    game->e().loadSceneNow("MainScene");
    ASSERT_TRUE(settle(*game));

    // The main menu: open the more-games panel, press a slot, page right, press a slot there.
    const std::string strip = "Canvas/MoregamePanel/Board/Strip/";
    const std::string slots = strip + "Window/Content/";
    expectSlots(slots, "menu");
    click("Canvas/More");
    game->seconds(0.5);
    ASSERT_TRUE(shown("Canvas/MoregamePanel"));
    click(slots + "Slot0");
    passGate();
    click(strip + "Right");
    game->seconds(0.7);
    click(slots + "Slot2");
    passGate();
    click(slots + "Slot0");  // paged away: the press lands on the panel
    EXPECT_FALSE(game->e().system<ParentalGate>().showing());
    const std::vector<std::string> fromMenu =
        feeds() ? std::vector<std::string>{stripLink(0), stripLink(2)} : std::vector<std::string>{};
    EXPECT_EQ(opened(), fromMenu);
    click("Canvas/MoregamePanel/Board/Close");
    game->seconds(0.5);
    EXPECT_FALSE(shown("Canvas/MoregamePanel"));

    // Play, the selection, the lunchbox.
    click("Canvas/Play");
    ASSERT_TRUE(within(3, [&] { return game->e().sceneName() == "Selection"; }));
    game->frames(2);
    click("Canvas/Lunchbox");
    ASSERT_TRUE(within(1, [&] { return game->e().sceneName() == "Lunchbox"; }));
    ASSERT_TRUE(settle(*game));
    expectSlots("Canvas/MoreGames/Window/Content/", "level");

    for (const char* item : {"Level/item1", "Level/item2", "Level/item3"}) pack(std::string(item));
    ASSERT_TRUE(within(6, [&] { return shown("Canvas/LevelUpMenu"); })) << "the level is played";
    EXPECT_FALSE(shown("Canvas/MoreGames"));

    // Home: the loading panel and the interstitial, then the promotion panel.
    game->seconds(1);
    click("Canvas/LevelUpMenu/LevelUpImage/Home");
    EXPECT_TRUE(shown("Canvas/Loader/LoadPanel"));
    ASSERT_TRUE(within(2, [&] { return shown("AdOverlay/Interstitial"); }));
    EXPECT_FALSE(shown("Canvas/Loader/PromoPanel"));
    click("AdOverlay/Interstitial/Close");
    ASSERT_TRUE(within(1, [&] { return shown("Canvas/Loader/PromoPanel"); }));
    EXPECT_FALSE(shown("Canvas/Loader/LoadPanel"));
    const std::string panel = "Canvas/Loader/PromoPanel/";
    EXPECT_EQ(shown(panel + "AdBG"), feeds());
    EXPECT_EQ(shown(panel + "LoadBG"), !feeds());
    EXPECT_EQ(shown(panel + "LoadText"), !feeds());
    if (feeds()) {
        Sprite picture = at(panel + "AdBG/Game").image()->sprite;
        EXPECT_EQ(picture->w, 320) << "the feed's picture";
        EXPECT_EQ(picture->h, 180);
    }
    click(panel + "AdBG/Game");
    passGate();
    std::vector<std::string> expected = fromMenu;
    if (feeds()) expected.push_back(kPromoLink);
    EXPECT_EQ(opened(), expected);
    EXPECT_EQ(game->find("gate", {{"action", "passed"}}).size(), expected.size()) << "each link behind the gate";
    EXPECT_EQ(server.hits("/portrait.png"), 0u) << "feed 1's 2nd child is not read";

    click(panel + "Close");
    ASSERT_TRUE(within(1, [&] { return game->e().sceneName() == "Selection"; }));
    EXPECT_EQ(errors(), feeds() ? 0u : 3u) << "the menu's feed and the level's two, without a server";
    EXPECT_EQ(contentErrors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Promo, PromotionRoad,
                         ::testing::Values(FeedCase{"WithFeeds", true}, FeedCase{"WithoutAServer", false}), CaseName());

}  // namespace
}  // namespace yt::test
