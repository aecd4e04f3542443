// The two feed loaders against a feed server in this process: the records
// they keep, the pictures they fetch and where each picture goes, and every
// way a fetch or a document can go wrong.
#include <gtest/gtest.h>

#include <map>

#include "platform/online/http.h"
#include "promo/ad_panel_control.h"
#include "promo/ads_xml_loader.h"
#include "promo/more_game_control.h"
#include "promo/xml_loader.h"
#include "support/case_name.h"
#include "support/http_server.h"
#include "support/pictures.h"

namespace yt::test {
namespace {

using SettingValues = std::map<std::string, std::string>;

// The server is declared before the game, so the game, with any fetch it still has, is destroyed
// first. One server lasts for a whole test: its hit counts add up over several plays.
class Promo : public ::testing::Test {
protected:
    TestServer server;
    std::unique_ptr<TestGame> game;

    // Scenes: "Strip" (feed 2 with the more-games strip), "Panel" (feed 1 with the promotion).
    TestGame& begin(const std::string& scene, const std::string& host, const SettingValues& settings = {}) {
        // A new game brings new logs and events, so errors() counts from the latest begin.
        // References taken from the previous game end here.
        game = std::make_unique<TestGame>("");
        // The settings go in before the scene loads, so the loaders find them when they start.
        game->e().settings().set("feedHost", host);
        for (const auto& [k, v] : settings) game->e().settings().set(k, v);
        game->e().loadSceneNow(scene);
        return *game;
    }
    // Begins and runs until every fetch has ended.
    TestGame& play(const std::string& scene, const std::string& host, const SettingValues& settings = {}) {
        begin(scene, host, settings);
        // EXPECT rather than ASSERT, which cannot be used in a method that returns a value. A run
        // that does not settle is marked as failed and the test still goes on.
        EXPECT_TRUE(settle(*game, 20));
        return *game;
    }
    // These four look their object up on each call and dereference it unchecked. Loader and
    // MoreGames need the "Strip" scene, AdLoader and adPanel the "Panel" scene.
    XMLLoader& strip() const { return *game->obj("Loader")->get<XMLLoader>(); }
    MoreGameControl& slots() const { return *game->obj("MoreGames")->get<MoreGameControl>(); }
    AdsXMLLoader& adLoader() const { return *game->obj("AdLoader")->get<AdsXMLLoader>(); }
    AdPanelControl& panel() const { return *game->obj("adPanel")->get<AdPanelControl>(); }
    // The strip's slots that hold a picture, by index.
    std::map<int, Sprite> delivered() const {
        // Empty slots are left out and the index is the key, so a picture in the wrong slot shows:
        // with slot 9 alone filled, the map has size 1 and key 9. It is a snapshot, built anew on
        // each call.
        std::map<int, Sprite> out;
        for (size_t i = 0; i < slots().smallImgs.size(); ++i)
            if (Sprite s = slots().smallImgs[i]->sprite) out[static_cast<int>(i)] = s;
        return out;
    }
    // Counts lines that are exactly "Error"; a longer line that contains the word does not count.
    size_t errors() const { return static_cast<size_t>(std::count(game->logs.begin(), game->logs.end(), "Error")); }
    std::string url(const std::string& path) const { return server.base() + path; }
};

TEST_F(Promo, TenGamesStartTenPictureFetchesAtOnceAndEachPictureReachesItsOwnIndex) {
    std::string feed = "<?xml version=\"1.0\"?>\n<data>\n";
    // Each picture gets a width of its own, 10 + i, so that a delivered sprite tells which record
    // it came from: 13 pixels wide means record 3.
    for (int i = 0; i < 10; ++i) {
        std::string n = std::to_string(i);
        feed += "  <game><name>Game " + n + "</name><img>" + url("/p" + n + ".png") +
                "</img><link>https://store.example/g" + n + "</link></game>\n";
        // Held back until release() is called, so that all ten requests can be open together and
        // the test chooses the order of the answers.
        server.serve("/p" + n + ".png", Reply(pngOf(10 + i, 6, 0x2040F0), 200, "image/png").heldBack());
    }
    server.serve("/mobileGameAd2.xml", Reply(feed + "</data>\n"));
    TestGame& g = begin("Strip", server.base());
    // The feed's own path has no "/p" in it, so its start event is filtered out and the ten
    // pictures remain.
    auto pictureStarts = [&] {
        Events out;
        for (const auto& f : g.eventsOf("fetch"))
            if (f["action"] == "start" && f["url"].get<std::string>().find("/p") != std::string::npos) out.push_back(f);
        return out;
    };
    ASSERT_TRUE(runUntil(g, [&] { return server.requests().size() == 11; })) << "the feed, then all ten pictures";
    // Ten, not eleven: the feed has been answered before the pictures it names can be asked for.
    EXPECT_EQ(server.mostAtOnce(), 10) << "ten pictures asked for before any was answered";
    auto starts = pictureStarts();
    ASSERT_EQ(starts.size(), 10u);
    for (const auto& f : starts) EXPECT_EQ(f["frame"], starts[0]["frame"]) << "all ten start on one frame";

    ASSERT_EQ(strip().urlXML1, url("/mobileGameAd2.xml"));
    ASSERT_EQ(strip().moreGames1.size(), 10u);
    EXPECT_EQ(strip().moreGames1[3].name, "Game 3");
    EXPECT_EQ(strip().moreGames1[3].img, url("/p3.png"));
    EXPECT_EQ(strip().moreGames1[3].link, "https://store.example/g3");

    // The answers come last record first.
    for (int i = 9; i >= 0; --i) {
        // Released from the last to the first, so order of arrival and order of records differ. If
        // pictures filled slots as they arrived, picture 9 would land in slot 0 and the wait for
        // slot 9 would fail. After releasing i, slots i to 9 are filled, which is 10 - i: three of
        // them at i = 7.
        server.release("/p" + std::to_string(i) + ".png");
        ASSERT_TRUE(runUntil(g, [&] { return delivered().count(i) == 1; })) << i;
        EXPECT_EQ(delivered().size(), static_cast<size_t>(10 - i));
    }
    // Counting slots would not notice two pictures swapped; the widths do.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(delivered()[i]->w, 10 + i) << "picture " << i << " reached slot " << i;
    EXPECT_EQ(errors(), 0u);
}

TEST_F(Promo, RecordsComeFromDataAnywhereByPositionWithTheirMarkupAsWritten) {
    server.serve("/soup.png", Reply(pngOf(12, 12, 0xFFAA00), 200, "image/png"));
    server.serve("/mobileGameAd2.xml", Reply("<site>\n"
                                             "  <game><name>Outside</name><img>" +
                                             url("/outside.png") +
                                             "</img><link>x</link></game>\n"
                                             "  <a><b><data>\n"
                                             "    <game><name>Soup &amp; Salad</name><img>" +
                                             url("/soup.png") +
                                             "</img>"
                                             "<link>https://store.example/soup?id=1&amp;ref=yum</link></game>\n"
                                             "    <game><!-- new! --><name>Pie</name><img>" +
                                             url("/pie.png") +
                                             "</img><link>https://store.example/pie</link></game>\n"
                                             "  </data></b></a>\n"
                                             "</site>\n"));
    play("Strip", server.base());

    ASSERT_EQ(strip().moreGames1.size(), 2u) << "the game outside data is no record";
    // Entities stay undecoded in the record, here and in the link below, so code that uses a
    // record has to expect "&amp;" in it.
    EXPECT_EQ(strip().moreGames1[0].name, "Soup &amp; Salad");
    EXPECT_EQ(strip().moreGames1[0].link, "https://store.example/soup?id=1&amp;ref=yum") << "as the feed has it";
    // The comment took the first position: the name reads as the picture, the picture as the link.
    EXPECT_EQ(strip().moreGames1[1].name, "");
    EXPECT_EQ(strip().moreGames1[1].img, "Pie");
    // The third child is the picture's address, read as the link because of the shift; the real
    // link is now fourth and is not used.
    EXPECT_EQ(strip().moreGames1[1].link, url("/pie.png"));

    EXPECT_EQ(server.hits("/outside.png"), 0u);
    // This address ended up as a link, and links are not fetched. That is why the server needs no
    // reply for it.
    EXPECT_EQ(server.hits("/pie.png"), 0u);
    // The second record keeps its place in the list although its picture fails; just slot 0 is
    // filled.
    EXPECT_EQ(delivered().size(), 1u);
    EXPECT_EQ(delivered()[0]->w, 12);
    EXPECT_EQ(errors(), 1u) << "\"Pie\" is no address: that fetch fails";
}

TEST_F(Promo, TheSecondChildOfAPromotedGameNeverMatters) {
    server.serve("/big.png", Reply(pngOf(64, 36, 0x55CC55), 200, "image/png"));
    server.serve("/other.png", Reply(pngOf(8, 8, 0), 200, "image/png"));
    // One of each kind of node that can stand there: element, comment, text, processing
    // instruction, nested and empty elements, CDATA. Each has to count as exactly one child, or
    // the picture, link and show flag after it would be read from the wrong positions. The
    // "<game>" inside CDATA is text and must not become a record.
    const char* seconds[] = {
        "<portrait>"
        "https://elsewhere.example/p.png"
        "</portrait>",
        "<!-- portrait -->",
        "loose text",
        "<?later?>",
        "<a><b>deep</b></a>",
        "<none/>",
        "<![CDATA[<game>]]>"};
    for (const char* second : seconds) {
        server.serve("/mobileGameAd.xml",
                     Reply(std::string("<data><game><name>Soup</name>") + second + "<img>" + url("/big.png") +
                           "</img><link>https://store.example/soup?a=1&amp;b=2</link><show>true</show></game>"
                           "<game><name>Pie</name><p/><img>" +
                           url("/other.png") + "</img><link>l</link><show>false</show></game></data>"));
        // The server outlives each round of this loop, so the check further down compares with the
        // count before the round instead of with 1.
        size_t before = server.hits("/big.png");
        play("Panel", server.base());
        ASSERT_EQ(adLoader().moreGames.size(), 2u) << second;
        const MoreGameInfo& first = adLoader().moreGames[0];
        EXPECT_EQ(first.name, "Soup") << second;
        // Both picture fields are filled from the third child; the second one goes into neither.
        EXPECT_EQ(first.potImg, url("/big.png")) << second;
        EXPECT_EQ(first.landImg, url("/big.png")) << second;
        EXPECT_EQ(first.link, "https://store.example/soup?a=1&amp;b=2") << second;
        // The flag is kept as the feed's text, not turned into a bool.
        EXPECT_EQ(first.isAdShow, "true") << second;
        EXPECT_EQ(server.hits("/big.png"), before + 1) << second;
        // ASSERT, because the next line dereferences the sprite.
        ASSERT_TRUE(panel().gameImg->sprite) << second;
        EXPECT_EQ(panel().gameImg->sprite->w, 64) << second;
        EXPECT_EQ(errors(), 0u) << second;
    }
    EXPECT_EQ(server.hits("/other.png"), 0u) << "only the first game's picture is fetched";
}

TEST_F(Promo, APromotionFeedWithoutGamesFetchesNoPicture) {
    // A well-formed feed with no game in it is not an error: the list stays empty and the panel
    // keeps no picture.
    server.serve("/mobileGameAd.xml", Reply("<data><note>soon</note></data>"));
    TestGame& g = play("Panel", server.base());
    EXPECT_TRUE(adLoader().moreGames.empty());
    EXPECT_EQ(g.eventsOf("fetch").size(), 2u) << "the feed's start and done, nothing else";
    EXPECT_FALSE(panel().gameImg->sprite);
    EXPECT_EQ(errors(), 0u);
}

// ---- when things go wrong ---------------------------------------------------------------------

enum class Host { Server, Refusing, Silent, None, Forbidden };

// One row of the table below, played in both scenes. The rows are filled by position, so a field
// added or moved here changes the meaning of the numbers in each row.
struct Trouble {
    const char* what;
    Host host = Host::Server;
    // Set on top of the feed host; a row can give its own httpTimeout, which then wins over the
    // test's.
    SettingValues settings;
    // What the server has (feeds and the pictures /a.png and /b.png are good unless changed).
    std::function<void(TestServer&)> serve;
    // Counted per scene, since each scene gets a new game with its own logs.
    size_t errorsStrip, errorsPanel;  // "Error" lines
    size_t recordsStrip, recordsPanel;
    // At most 3 for the good feeds: the strip asks for /a.png and /b.png, the panel for /a.png
    // again.
    size_t pictureFetches;  // of /a.png and /b.png, both scenes together
    size_t deliveredStrip;  // pictures that reached the strip
    bool deliveredPanel;
    // Compared just where a picture arrived; it has no effect in rows that deliver none.
    bool placeholders;  // what was delivered is the placeholder
};

// GoogleTest finds this through the argument's namespace and uses it to name the row in failure
// messages; without it the struct would be printed as raw bytes.
void PrintTo(const Trouble& t, std::ostream* os) { *os << t.what; }

// The element names are arbitrary, because the loaders go by position: name, picture, link.
std::string goodStripFeed(const std::string& base) {
    return "<data><game><n>A</n><i>" + base +
           "/a.png</i><l>la</l></game>"
           "<game><n>B</n><i>" +
           base + "/b.png</i><l>lb</l></game></data>";
}
// The panel's records have five children: the unused second one and the show flag come on top of
// the strip's three.
std::string goodPanelFeed(const std::string& base) {
    return "<data><game><n>A</n><x/><i>" + base + "/a.png</i><l>la</l><s>true</s></game></data>";
}

// TEST_P needs a class that is both a test fixture and a source of parameters; a class of its own
// also keeps the plain Promo tests free of the table.
class PromoTrouble : public Promo, public ::testing::WithParamInterface<Trouble> {};

TEST_P(PromoTrouble, EndsAsItShouldAndTheGameGoesOn) {
    const Trouble& t = GetParam();
    // Good replies come first, so that a row's serve function replaces just what it wants broken.
    server.serve("/mobileGameAd2.xml", Reply(goodStripFeed(server.base())));
    server.serve("/mobileGameAd.xml", Reply(goodPanelFeed(server.base())));
    server.serve("/a.png", Reply(pngOf(20, 10, 0xFF0000), 200, "image/png"));
    server.serve("/b.png", Reply(pngOf(30, 10, 0x00FF00), 200, "image/png"));
    if (t.serve) t.serve(server);
    // Lives until the end of the test body, because both plays may use its address.
    SilentServer silent;
    std::string host = t.host == Host::Server      ? server.base()
                       : t.host == Host::Refusing  ? refusingBase()
                       : t.host == Host::Silent    ? silent.base()
                       : t.host == Host::Forbidden ? "http://feeds.example.com"
                                                   : "";
    SettingValues settings = t.settings;
    // emplace leaves an existing entry alone, so a row's own timeout is kept. The short value lets
    // a fetch from the silent server give up quickly.
    settings.emplace("httpTimeout", "0.3");

    play("Strip", host, settings);
    EXPECT_EQ(errors(), t.errorsStrip);
    EXPECT_EQ(strip().moreGames1.size(), t.recordsStrip);
    EXPECT_EQ(delivered().size(), t.deliveredStrip);
    // Compares two bools, so it fails both for an unexpected placeholder and for a real picture
    // where a placeholder is due.
    for (const auto& [id, s] : delivered()) EXPECT_EQ(s->name == "placeholder_game", t.placeholders) << id;
    game->frames(30);  // still running, nothing left over
    EXPECT_EQ(game->e().system<Http>().pending(), 0u);

    // Replaces the strip's game, so the errors below are the panel's alone, while the server's
    // hits carry on from the first play.
    play("Panel", host, settings);
    EXPECT_EQ(errors(), t.errorsPanel);
    EXPECT_EQ(adLoader().moreGames.size(), t.recordsPanel);
    EXPECT_EQ(static_cast<bool>(panel().gameImg->sprite), t.deliveredPanel);
    if (panel().gameImg->sprite) { EXPECT_EQ(panel().gameImg->sprite->name == "placeholder_game", t.placeholders); }

    // The one count that covers both scenes, as the server is shared.
    EXPECT_EQ(server.hits("/a.png") + server.hits("/b.png"), t.pictureFetches);
}

// Status and type claim a good picture, so the fetch itself succeeds and the fault shows only when
// the body is decoded.
Reply bad(const std::string& body) { return Reply(body, 200, "image/png"); }

// The rows show two kinds of ending. A fetch that fails logs "Error" and delivers nothing; a
// picture that arrives whole but cannot be used logs no "Error" and is replaced by the
// placeholder. A failed feed costs one "Error" per scene and leaves no records, so no picture is
// asked for.
INSTANTIATE_TEST_SUITE_P(
    Promo, PromoTrouble,
    ::testing::Values(
        Trouble{"no server", Host::Refusing, {}, nullptr, 1, 1, 0, 0, 0, 0, false, false},
        Trouble{"a server that never answers", Host::Silent, {}, nullptr, 1, 1, 0, 0, 0, 0, false, false},
        Trouble{"no feed host set: nothing is fetched", Host::None, {}, nullptr, 0, 0, 0, 0, 0, 0, false, false},
        Trouble{"plain http to another machine", Host::Forbidden, {}, nullptr, 1, 1, 0, 0, 0, 0, false, false},
        Trouble{"feeds not found",
                Host::Server,
                {},
                [](TestServer& s) {
                    s.serve("/mobileGameAd2.xml", Reply("", 404));
                    s.serve("/mobileGameAd.xml", Reply("", 404));
                },
                1,
                1,
                0,
                0,
                0,
                0,
                false,
                false},
        Trouble{
            "feeds past their cap", Host::Server, {{"feedMaxBytes", "60"}}, nullptr, 1, 1, 0, 0, 0, 0, false, false},
        Trouble{"feeds cut short",
                Host::Server,
                {},
                [](TestServer& s) {
                    // A feed that ends early fails as a whole: no record is made from the part
                    // that did arrive.
                    s.serve("/mobileGameAd2.xml", Reply(goodStripFeed(s.base()), 200, "text/xml", Reply::CutShort));
                    s.serve("/mobileGameAd.xml", Reply(goodPanelFeed(s.base()), 200, "text/xml", Reply::CutShort));
                },
                1,
                1,
                0,
                0,
                0,
                0,
                false,
                false},
        Trouble{"feeds that do not parse",
                Host::Server,
                {},
                [](TestServer& s) {
                    // The fetch succeeds, so there is no "Error" line. The list just stays empty,
                    // even though game A's name could be read before the text breaks off.
                    s.serve("/mobileGameAd2.xml", Reply("<data><game><n>A</n>"));
                    s.serve("/mobileGameAd.xml", Reply("{\"games\": []}"));
                },
                0,
                0,
                0,
                0,
                0,
                0,
                false,
                false},
        Trouble{"a game short of children",
                Host::Server,
                {},
                [](TestServer& s) {
                    std::string b = s.base();
                    // B has no third child. Reading stops there: A is kept, and C is lost although
                    // it is complete, which gives one record. No picture is fetched either, not
                    // even A's, so fetching has to come after the whole list is read.
                    s.serve("/mobileGameAd2.xml",
                            Reply("<data><game><n>A</n><i>" + b + "/a.png</i><l>la</l></game><game><n>B</n><i>" + b +
                                  "/b.png</i></game><game><n>C</n><i>" + b + "/a.png</i><l>lc</l></game></data>"));
                    // The same for the panel: B lacks the fifth child, so A stays as the one
                    // record and its picture is never asked for.
                    s.serve("/mobileGameAd.xml", Reply("<data><game><n>A</n><x/><i>" + b +
                                                       "/a.png</i><l>la</l><s>t</s></game>"
                                                       "<game><n>B</n><x/><i>" +
                                                       b + "/b.png</i><l>lb</l></game></data>"));
                },
                0,
                0,
                1,
                1,
                0,
                0,
                false,
                false},
        Trouble{"pictures not found",
                Host::Server,
                {},
                [](TestServer& s) {
                    // The records survive when their pictures fail: two errors for the strip, one
                    // for the panel, three requests in total.
                    s.serve("/a.png", Reply("", 404));
                    s.serve("/b.png", Reply("", 404));
                },
                2,
                1,
                2,
                1,
                3,
                0,
                false,
                false},
        Trouble{"pictures past their cap",
                Host::Server,
                {{"pictureMaxBytes", "40"}},
                nullptr,
                2,
                1,
                2,
                1,
                3,
                0,
                false,
                false},
        Trouble{"pictures cut short",
                Host::Server,
                {},
                [](TestServer& s) {
                    // Ends like a picture that is not found: a partly received picture is a failed
                    // fetch, so no placeholder takes its place.
                    s.serve("/a.png", Reply(pngOf(20, 10, 0), 200, "image/png", Reply::CutShort));
                    s.serve("/b.png", Reply(pngOf(20, 10, 0), 200, "image/png", Reply::CutShort));
                },
                2,
                1,
                2,
                1,
                3,
                0,
                false,
                false},
        Trouble{"pictures that are no pictures",
                Host::Server,
                {},
                [](TestServer& s) {
                    s.serve("/a.png", bad("<html>moved</html>"));
                    // Built with a count, because a literal would end at its first zero byte.
                    s.serve("/b.png", bad(std::string(100, '\0')));
                },
                0,
                0,
                2,
                1,
                3,
                2,
                true,
                true},
        Trouble{"pictures claiming a huge size",
                Host::Server,
                {},
                [](TestServer& s) {
                    // The data is really 8 x 8; just the header claims more. 5000 x 5000 would
                    // mean 25 million pixels and 30000 x 30000 would mean 900 million, so the
                    // claim has to be refused before memory is set aside for it. One PNG and one
                    // JPEG, as each format stores its size differently.
                    s.serve("/a.png", bad(withClaimedSize(pngOf(8, 8, 0), 5000, 5000)));
                    s.serve("/b.png", bad(withClaimedSize(jpegOf(8, 8, 0), 30000, 30000)));
                },
                0,
                0,
                2,
                1,
                3,
                2,
                true,
                true}),
    CaseName());

TEST_F(Promo, PictureFetchesInFlightEndWithTheScene) {
    server.serve("/mobileGameAd2.xml", Reply(goodStripFeed(server.base())));
    // Neither picture is ever released, so both fetches are sure to be open when the scene
    // changes.
    server.serve("/a.png", Reply(pngOf(20, 10, 0), 200, "image/png").heldBack());
    server.serve("/b.png", Reply(pngOf(20, 10, 0), 200, "image/png").heldBack());
    begin("Strip", server.base());
    // Four events: the feed's start and done, then one start for each picture.
    ASSERT_TRUE(runUntil(*game, [&] { return game->eventsOf("fetch").size() >= 4; }));  // the feed, then two pictures
    EXPECT_EQ(game->e().system<Http>().pending(), 2u);
    game->e().changeScene("Basic");
    // The frames give the scene change time to happen and the old scene's fetches time to end.
    game->frames(2);
    EXPECT_EQ(game->e().system<Http>().pending(), 0u);
    // A fetch that ends with its scene is dropped quietly; it does not count as a failed one.
    EXPECT_EQ(errors(), 0u);
}

}  // namespace
}  // namespace yt::test
