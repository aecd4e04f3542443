// The grown-ups' gate in front of every link that leaves the game: what
// passes it, what closes it, that the game goes on unchanged after a refusal,
// and that every caller of the game's own content meets it.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "platform/online/ads.h"
#include "platform/parental_gate.h"
#include "promo/ad_panel_control.h"
#include "promo/ads_xml_loader.h"
#include "promo/more_game_control.h"
#include "promo/xml_loader.h"
#include "support/case_name.h"
#include "support/fixture.h"

namespace yt::test {
namespace {

// The link behind both the rate-us button and the house ad. The trace and the opener are compared
// with it character for character.
const std::string kStore = "market://details?id=com.example.yumtown";
const std::string kBoard = "ParentalGate/Dim/Board/";

// Stands in for the opener that would leave the game and keeps each link in order. Returning true
// reports success, which is why the traced url event is expected to say opened.
struct RecordingOpener : UrlOpener {
    std::vector<std::string> opened;
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

// The main menu of the game's own content with a recording opener; the gate as shipped.
struct GateGame : GameScene {
    explicit GateGame(const std::vector<std::pair<std::string, std::string>>& settings = {})
        : GameScene("MainScene", 1920, 1080, settings) {
        // The opener is a member, so it does not exist until the GameScene base is built. It is
        // handed over here, ahead of this fixture's first frame and of any click a test makes.
        e().setUrlOpener(&opener);
        frames(1);
    }
    ParentalGate& gate() { return e().system<ParentalGate>(); }
    // The gate counts as down both when its object is absent and when it is there but hidden, so
    // the first test has to come before the call through the reference.
    bool gateUp() { return obj("ParentalGate") && obj("ParentalGate")->activeInHierarchy(); }
    // Presses one digit key and runs a further frame, so a test can look at the outcome as soon as
    // this returns.
    void key(int digit) {
        click(kBoard + "Key" + std::to_string(digit));
        frames(1);
    }
    void typeCode() {
        // Loops over a copy, because the last press passes the gate while the loop is still
        // running.
        for (char d : std::string(gate().code())) key(d - '0');
    }
    // The next digit up, wrapping at ten: 4 gives 5 and 9 gives 0. The result is a key that exists
    // and differs from the right one.
    int wrongDigit(size_t at) { return (gate().code()[at] - '0' + 1) % 10; }
    RecordingOpener opener;
};

TEST(ParentalGate, TheRightDigitsOpenTheLinkOnceAndOnlyThenIsItTraced) {
    GateGame g;
    g.click("Canvas/Rate");
    ASSERT_TRUE(g.gateUp());
    ASSERT_EQ(g.gate().code().size(), 4u);
    EXPECT_EQ(g.count({{"ev", "gate"}, {"action", "shown"}, {"url", kStore}}), 1u);
    EXPECT_EQ(g.count({{"ev", "sound"}, {"clip", "ask_grown_up"}}), 1u) << "the child's cue";
    // The question is written in words: a child who matches digit shapes cannot copy it.
    std::string asked = g.obj(kBoard + "Ask")->get<TextLabel>()->text;
    EXPECT_EQ(asked, "Tap " + digitsInWords(g.gate().code()));
    for (char d : asked) EXPECT_FALSE(d >= '0' && d <= '9') << asked;

    // Copied while the gate is up, since the digits are still needed after presses that change its
    // state.
    std::string code = g.gate().code();
    // Stops one short of the end: with four digits i runs from 0 to 2, leaving the last key to be
    // pressed on its own below.
    for (size_t i = 0; i + 1 < code.size(); ++i) g.key(code[i] - '0');
    EXPECT_TRUE(g.opener.opened.empty()) << "three of four digits open nothing";
    EXPECT_EQ(g.eventsOf("url").size(), 0u);
    g.key(code.back() - '0');
    EXPECT_FALSE(g.gateUp());
    EXPECT_EQ(g.opener.opened, std::vector<std::string>{kStore});
    int64_t passed = g.frameOf("gate", {{"action", "passed"}}), url = g.frameOf("url", {{"opened", true}});
    // A missing event gives a negative frame. If both were missing the two could compare equal, so
    // the frame is checked before the comparison.
    ASSERT_GE(passed, 0);
    EXPECT_EQ(url, passed) << "the link opens in the frame the gate is passed";
    // Both events fall in the same frame, so frame numbers cannot tell their order; their places
    // in the trace can.
    EXPECT_LT(findEvent(g.events, {{"ev", "gate"}, {"action", "passed"}}), findEvent(g.events, {{"ev", "url"}}));
}

// The digits of `n` showings in a row in a new game, each closed again.
std::vector<std::string> codesOf(int n) {
    // A new game for each call starts the seeded random numbers over, which is what lets two calls
    // be compared.
    GateGame g;
    std::vector<std::string> codes;
    for (int i = 0; i < n; ++i) {
        g.click("Canvas/Rate");
        codes.push_back(g.gate().code());
        // The gate blocks the buttons below it, so it has to be closed before the next round's
        // click can reach the rate-us button.
        g.gate().close();
        g.frames(1);
    }
    return codes;
}

TEST(ParentalGate, AsksNewDigitsAtEveryShowingAndASeededRunAsksTheSameOnes) {
    std::vector<std::string> codes = codesOf(20);
    // Leaves room for a few chance repeats: 20 codes form 190 pairs, and with evenly drawn digits
    // that makes about 0.02 equal pairs among 10,000 answers. A gate that reused its digits would
    // fall far below 15.
    EXPECT_GE(std::set<std::string>(codes.begin(), codes.end()).size(), 15u)
        << "20 showings, 10,000 possible answers: remembered taps do not help";
    EXPECT_EQ(codesOf(20), codes) << "the same seed, the same run";
}

// A game a child plays (not repeatable) draws from the system's randomness:
// two such engines with the same seed ask different digits.
TEST(ParentalGate, AGameAChildPlaysAsksWhatTheSeedDoesNotSay) {
    // Builds a new engine with the same seed on each call and joins the digits of three showings
    // into one string of twelve. Only the repeatable flag differs between the two checks below.
    auto firstCodes = [](bool repeatable) {
        Engine e(EngineOptions{YT_TEST_CONTENT_DIR, 1, 1920, 1080, repeatable});
        std::string codes;
        for (int i = 0; i < 3; ++i) {
            e.system<ParentalGate>().ask("https://example.com/");
            codes += e.system<ParentalGate>().code();
            // Without closing, the next ask would find the gate still up and keep the digits of
            // the first link.
            e.system<ParentalGate>().close();
        }
        return codes;
    };
    EXPECT_EQ(firstCodes(true), firstCodes(true));
    EXPECT_NE(firstCodes(false), firstCodes(false)) << "twelve digits alike by chance: once in 10^12";
}

// One way to leave the gate without passing it: the name of the case, the reason the trace must
// give, and the steps that do it in a running game.
struct WayOut {
    const char* what;
    const char* why;
    std::function<void(GateGame&)> leave;
};
// GoogleTest finds this by the parameter's type and prints the case by its name instead of its raw
// bytes.
void PrintTo(const WayOut& w, std::ostream* os) { *os << w.what; }

class GateRefused : public ::testing::TestWithParam<WayOut> {};

// Runs each way out twice over: first the refusal must leave no link opened and no url event, then
// a second showing must be passable in the same game.
TEST_P(GateRefused, NothingOpensAndTheGameGoesOnAsItWas) {
    const WayOut& w = GetParam();
    GateGame g;
    g.click("Canvas/Rate");
    ASSERT_TRUE(g.gateUp());
    // The steps run with the gate already up, so a case may read the current digits from it.
    w.leave(g);
    g.frames(1);
    EXPECT_FALSE(g.gateUp());
    EXPECT_TRUE(g.opener.opened.empty());
    EXPECT_EQ(g.eventsOf("url").size(), 0u);
    EXPECT_EQ(g.count({{"ev", "gate"}, {"action", "refused"}, {"why", w.why}, {"url", kStore}}), 1u);
    EXPECT_EQ(g.count({{"ev", "gate"}, {"action", "passed"}}), 0u);
    // Asked again, the gate starts afresh and can be passed.
    g.frames(60);
    g.click("Canvas/Rate");
    ASSERT_TRUE(g.gateUp()) << "the rate-us button still works";
    // Types the digits of the new showing, not those of the refused one. A single entry in the
    // opener also shows that the refused link was not kept and opened later.
    g.typeCode();
    EXPECT_EQ(g.opener.opened, std::vector<std::string>{kStore});
}

// A wrong digit is refused as soon as it is typed: the first case presses a single key and still
// expects the gate to be gone. The second gets three digits right first, so a gate that only
// judged the opening digits would fail it.
INSTANTIATE_TEST_SUITE_P(
    EveryWayOut, GateRefused,
    ::testing::Values(WayOut{"a wrong first digit", "wrong", [](GateGame& g) { g.key(g.wrongDigit(0)); }},
                      WayOut{"a wrong last digit", "wrong",
                             [](GateGame& g) {
                                 std::string code = g.gate().code();
                                 for (size_t i = 0; i < 3; ++i) g.key(code[i] - '0');
                                 // Position 3 is the last of four. The gate is still up here, so
                                 // its code can still be read.
                                 g.key(g.wrongDigit(3));
                             }},
                      WayOut{"the close button", "closed", [](GateGame& g) { g.click(kBoard + "Close"); }},
                      WayOut{"the back key", "back",
                             [](GateGame& g) {
                                 g.e().input().keyDown(Key::Back);
                                 // The key press is only queued until a frame runs; the popup has
                                 // to be open before its No button can be clicked.
                                 g.frames(1);
                                 g.click("ExitCanvas/ExitPopup/Board/No");  // the exit popup it also opened
                             }},
                      WayOut{"taps beside the keys", "closed",
                             [](GateGame& g) {
                                 // A child's taps on the board and the dim do nothing; then the close button.
                                 g.click(kBoard + "Title");
                                 // Pressed and released by hand because this is a bare screen
                                 // point near the corner, not an object with a path to click.
                                 g.press({40, 40});
                                 g.frames(1);
                                 g.release();
                                 g.frames(1);
                                 // Checked before the close button is used, since a tap that
                                 // closed the gate by itself could otherwise pass for the button's
                                 // doing.
                                 EXPECT_TRUE(g.gateUp()) << "a tap beside the keys neither passes nor closes";
                                 g.click(kBoard + "Close");
                             }}),
    CaseName());

TEST(ParentalGate, NothingBelowItCanBePressedWhileItIsUp) {
    GateGame g;
    g.click("Canvas/Rate");
    // Counted after the gate has come up, so the click that opened it is already included and any
    // increase comes from the buttons below.
    size_t clicks = g.count({{"ev", "click"}});
    // The rate-us button is in the list too: if its press got through, the gate would be shown a
    // second time.
    for (const char* below : {"Canvas/Privacy", "Canvas/Music", "Canvas/More", "Canvas/Rate"}) g.click(below);
    EXPECT_EQ(g.count({{"ev", "click"}}), clicks);
    EXPECT_TRUE(g.gateUp());
    EXPECT_EQ(g.count({{"ev", "gate"}, {"action", "shown"}}), 1u);
}

TEST(ParentalGate, ASceneChangeClosesItAndTheNextSceneStartsWithoutIt) {
    GateGame g;
    g.click("Canvas/Rate");
    g.e().changeScene("Selection");
    g.frames(2);
    EXPECT_EQ(g.e().sceneName(), "Selection");
    EXPECT_FALSE(g.gateUp());
    // Leaving the scene counts as a refusal with a reason of its own, so the link asked for is
    // given up and does not wait for the next scene.
    EXPECT_EQ(g.count({{"ev", "gate"}, {"action", "refused"}, {"why", "scene"}}), 1u);
    g.click("Canvas/Home");
    // One second at 60 frames a second, enough for the change back to the menu to finish.
    g.frames(60);
    EXPECT_EQ(g.e().sceneName(), "MainScene") << "the scene flow goes on";
}

TEST(ParentalGate, ASecondLinkWhileItIsUpKeepsTheFirst) {
    GateGame g;
    g.click("Canvas/Rate");
    std::string code = g.gate().code();
    // Asked for directly because the buttons are blocked. The second link is dropped, not queued:
    // the digits stay the same, and typing them opens the first link alone.
    g.e().openUrl("https://example.org/other");
    EXPECT_EQ(g.gate().code(), code);
    g.typeCode();
    EXPECT_EQ(g.opener.opened, std::vector<std::string>{kStore});
}

// The link itself is checked before the gate is asked. The call returns false and traces a url
// event marked as not opened, with no gate event at all.
TEST(ParentalGate, ALinkThatWouldBeRefusedAnywayShowsNoGate) {
    GateGame g;
    EXPECT_FALSE(g.e().openUrl("javascript:alert(1)"));
    EXPECT_FALSE(g.gateUp());
    EXPECT_EQ(g.count({{"ev", "gate"}}), 0u);
    EXPECT_EQ(g.count({{"ev", "url"}, {"opened", false}}), 1u);
}

// Only the value "false" turns the gate off; a value it does not know, such as "no", leaves it on.
TEST(ParentalGate, IsOnUnlessTheSettingTurnsItOff) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> settings;
        bool gate;
    };
    for (const Case& c : {Case{"as shipped", {}, true}, Case{"parentalGate true", {{"parentalGate", "true"}}, true},
                          Case{"a value that is not true or false", {{"parentalGate", "no"}}, true},
                          Case{"parentalGate false", {{"parentalGate", "false"}}, false}}) {
        // Each row needs its own game, as the settings are given when the game is built.
        GateGame g(c.settings);
        g.click("Canvas/Rate");
        EXPECT_EQ(g.gateUp(), c.gate) << c.what;
        EXPECT_EQ(g.opener.opened.size(), c.gate ? 0u : 1u) << c.what;
        // With the gate on, the one event is its showing, since nobody answers it. With it off,
        // the link opens at once and no gate event is traced.
        EXPECT_EQ(g.count({{"ev", "gate"}}), c.gate ? 1u : 0u) << c.what;
    }
}

// Every place of the game's own content that opens a link meets the gate.
struct Caller {
    // One place that opens a link: the case name, the scene it lives in, the exact link expected,
    // and the steps that follow it.
    const char* what;
    const char* scene;
    std::string link;
    std::function<void(GateGame&)> follow;
};
void PrintTo(const Caller& c, std::ostream* os) { *os << c.what; }

class EveryLink : public ::testing::TestWithParam<Caller> {};

TEST_P(EveryLink, WaitsBehindTheGate) {
    const Caller& c = GetParam();
    GateGame g;
    // The fixture already stands in the main menu, so only the other scenes need a change, with
    // two frames for it to take effect.
    if (std::string(c.scene) != "MainScene") {
        g.e().changeScene(c.scene);
        g.frames(2);
    }
    c.follow(g);
    g.frames(1);
    // An ASSERT, because typing the code below makes sense only if the gate is up for this very
    // link.
    ASSERT_EQ(g.count({{"ev", "gate"}, {"action", "shown"}, {"url", c.link}}), 1u);
    EXPECT_TRUE(g.opener.opened.empty());
    g.typeCode();
    EXPECT_EQ(g.opener.opened, std::vector<std::string>{c.link});
}

INSTANTIATE_TEST_SUITE_P(
    OfTheGame, EveryLink,
    ::testing::Values(Caller{"the rate-us button", "MainScene", kStore, [](GateGame& g) { g.click("Canvas/Rate"); }},
                      Caller{"a more-games strip tile", "Lunchbox", "https://example.org/strip&amp;1",
                             [](GateGame& g) {
                                 // Puts an entry straight into the loader's list, so the tile has
                                 // a link without any feed being fetched. The "&amp;" is expected
                                 // unchanged in both the trace and the opener, so nothing on the
                                 // way may decode it.
                                 g.obj("StripFeed")
                                     ->get<XMLLoader>()
                                     ->moreGames1.emplace_back("g", "p", "https://example.org/strip&amp;1");
                                 g.click("Canvas/MoreGames/Window/Content/Slot0");
                             }},
                      Caller{"the promotion's game button", "Lunchbox", "https://example.org/promo",
                             [](GateGame& g) {
                                 // Fills the promotion's list by hand as well. The button's method
                                 // is then called directly, so this case covers the way from that
                                 // call to the gate and not the press itself.
                                 g.obj("PromoFeed")
                                     ->get<AdsXMLLoader>()
                                     ->moreGames.emplace_back("g", "", "p", "https://example.org/promo", "");
                                 g.obj("Canvas/Loader/PromoPanel")->get<AdPanelControl>()->ShowAdGame();
                             }},
                      Caller{"the house ad", "MainScene", kStore,
                             [](GateGame& g) {
                                 // Three seconds leave one to spare after the banner is due;
                                 // clicked earlier, there would be nothing to press.
                                 g.seconds(3);  // the banner comes 2 s after the menu opens
                                 g.click("AdOverlay/Banner");
                             }}),
    CaseName());

}  // namespace
}  // namespace yt::test
