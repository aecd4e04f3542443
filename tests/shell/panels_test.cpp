// Information panels, the exit popup, the rate-us button and the links the
// game may open, on the engine: which panel a name opens, what that does to
// the banner, the spin-and-grow animation, slide-outs, the back key, one exit
// popup across scenes.
#include <gtest/gtest.h>

#include "platform/tween.h"
#include "shell/exit_panel.h"
#include "shell/panel_control.h"
#include "shell/panel_handler.h"
#include "shell_game.h"
#include "support/case_name.h"

namespace yt::test {
namespace {

// Tests loop over all four, so one check proves both that the expected panel is open and that the
// others stayed shut. An expected path of "" equals none of them and so demands that all four are
// closed.
const char* const kPanels[] = {"Canvas/PrivacyPanel", "Canvas/MoregamePanel", "Canvas/BigAdPanel", "Canvas/LearnPanel"};

// Every test starts with the banner up: the base class loads the scene and runs its start-up
// frame, then the banner request is completed by hand and one more frame passes. A check for a
// hidden banner therefore proves that something hid it.
struct PanelGame : ShellGame {
    // These are applied after the ad mode and the empty feed host but before the scene loads, so
    // start-up code already sees them.
    explicit PanelGame(const std::map<std::string, std::string>& settings = {})
        : ShellGame("ShellPanels", "scripted", "", settings) {
        ads().completeBanner(true);
        frames(1);
    }
    // The accessors dereference without a check, so the scene must hold the object with that
    // component.
    PanelHandler& handler() { return *obj("Canvas")->get<PanelHandler>(); }
    PanelControl& control() { return *obj("Canvas")->get<PanelControl>(); }
    ExitPanel& exitPanel() { return *obj("ExitCanvas")->get<ExitPanel>(); }
    PanelHandler& exitHandler() { return *obj("ExitCanvas")->get<PanelHandler>(); }
    float angle(const char* path) { return obj(path)->rotation().eulerAngles().z; }
    float scale(const char* path) { return obj(path)->localScale().x; }
    float alpha(const char* path) { return obj(path)->image()->drawAlpha(); }
    // Zero means that the animation has ended or that none was started.
    int tweens(const char* path) { return e().system<TweenSystem>().count(obj(path)); }
};

// ---- panels by name -----------------------------------------------------------------

struct NameCase {
    const char* what;
    const char* name;
    const char* handlerOpens;  // "" for none
    const char* controlOpens;
};
// gtest finds this by argument-dependent lookup and prints the label in failure messages instead
// of the raw bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.what; }

class PanelNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(PanelNames, TheHandlerOpensByNameWithTheBannerHiddenAndClosingShowsItAgain) {
    PanelGame g;
    // The explicit std::string selects the overload that takes a name; ShowPanel and HidePanel
    // also accept an object.
    g.handler().ShowPanel(std::string(GetParam().name));
    // The animation takes 0.4 s, 24 frames, so 30 frames leave six to spare before the state is
    // read.
    g.seconds(0.5);
    for (const char* p : kPanels) EXPECT_EQ(g.active(p), p == std::string(GetParam().handlerOpens)) << p;
    EXPECT_FALSE(g.bannerShown()) << "hidden whether or not a panel opened";
    // For "privacy" and "" nothing was opened, yet the close must still bring the banner back.
    g.handler().HidePanel(std::string(GetParam().name));
    g.seconds(0.5);
    for (const char* p : kPanels) EXPECT_FALSE(g.active(p)) << p;
    EXPECT_TRUE(g.bannerShown());
}

TEST_P(PanelNames, PanelControlOpensByItsOwnTableAndLeavesTheBanner) {
    PanelGame g;
    // Taken after start-up, so the banner events from loading are not counted below.
    size_t mark = g.events.size();
    g.control().ShowPanel(GetParam().name);
    g.seconds(0.5);
    for (const char* p : kPanels) EXPECT_EQ(g.active(p), p == std::string(GetParam().controlOpens)) << p;
    EXPECT_TRUE(g.bannerShown());
    // An empty pattern matches any banner event. A hide followed by a show would leave the banner
    // visible and pass the check above, but fails here.
    EXPECT_TRUE(g.find("banner", {}, mark).empty());
}

// Labels become part of the test names, with blanks turned into '_', so two labels must still
// differ after that change; gtest needs unique names.
INSTANTIATE_TEST_SUITE_P(
    Panels, PanelNames,
    ::testing::Values(NameCase{"Privacy", "Privacy", "Canvas/PrivacyPanel", "Canvas/PrivacyPanel"},
                      NameCase{"Moregame", "Moregame", "Canvas/MoregamePanel", "Canvas/MoregamePanel"},
                      NameCase{"BigAd", "BigAd", "Canvas/BigAdPanel", "Canvas/BigAdPanel"},
                      NameCase{"Learn only by the handler", "Learn", "Canvas/LearnPanel", ""},
                      NameCase{"names are case sensitive", "privacy", "", ""}, NameCase{"no name", "", "", ""}),
    CaseName());

// ---- the banner when a panel closes --------------------------------------------------

struct CloseCase {
    const char* what;
    // Plain function pointers are enough because the lambdas in the table capture nothing; they
    // receive the game as an argument.
    void (*open)(PanelGame&);
    void (*close)(PanelGame&);
    const char* panel;
    bool bannerWhileOpen;
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.what; }

class ClosingAPanel : public ::testing::TestWithParam<CloseCase> {};

TEST_P(ClosingAPanel, ShowsTheBannerHoweverThePanelWasOpened) {
    const CloseCase& c = GetParam();
    PanelGame g;
    c.open(g);
    g.seconds(0.5);
    ASSERT_TRUE(g.active(c.panel));
    EXPECT_EQ(g.bannerShown(), c.bannerWhileOpen);
    // Set after the opening, so that the show event counted next can come only from the close.
    size_t mark = g.events.size();
    c.close(g);
    // No frame has run since the close, so the event must come from the call itself. In the rows
    // where the banner stayed up, a show is still expected although nothing was hidden.
    EXPECT_EQ(g.find("banner", {{"action", "show"}}, mark).size(), 1u) << "shown as the close begins";
    g.seconds(0.5);
    EXPECT_FALSE(g.active(c.panel));
    EXPECT_TRUE(g.bannerShown());
}

INSTANTIATE_TEST_SUITE_P(
    Panels, ClosingAPanel,
    ::testing::Values(CloseCase{"opened by name", [](PanelGame& g) { g.handler().ShowPanel(std::string("Privacy")); },
                                [](PanelGame& g) { g.handler().HidePanel(std::string("Privacy")); },
                                "Canvas/PrivacyPanel", false},
                      CloseCase{"opened through PanelControl", [](PanelGame& g) { g.control().ShowPanel("BigAd"); },
                                [](PanelGame& g) { g.handler().HidePanel(std::string("BigAd")); }, "Canvas/BigAdPanel",
                                true},
                      CloseCase{"the exit popup opened by PanelIn", [](PanelGame& g) { g.exitPanel().PanelIn(); },
                                [](PanelGame& g) { g.exitHandler().HidePanel(g.obj("ExitCanvas/ExitPopup")); },
                                "ExitCanvas/ExitPopup", true}),
    CaseName());

// ---- the animation ---------------------------------------------------------------------

TEST(Panels, OpenSpinsDownFrom180AndGrowsCloseSpinsUpTo180AndShrinksEachIn04Seconds) {
    PanelGame g;
    const char* board = "Canvas/PrivacyPanel/Board";
    g.handler().ShowPanel(std::string("Privacy"));
    // Read before any frame runs: ShowPanel itself must set the starting pose, or the board would
    // be seen at full size for a moment.
    EXPECT_EQ(g.scale(board), 0);
    EXPECT_NEAR(g.angle(board), 180, 0.01);
    g.frames(12);  // 0.2 s
    EXPECT_NEAR(g.scale(board), 0.5f, 0.01);
    // The halfway angle also proves the direction: turning from 180 up to 360 would give 270 here,
    // not 90.
    EXPECT_NEAR(g.angle(board), 90, 0.5) << "from 180 down to 0";
    EXPECT_NEAR(g.alpha("Canvas/PrivacyPanel"), 0.5f, 0.03);
    g.frames(12);
    EXPECT_FLOAT_EQ(g.scale(board), 1);
    EXPECT_NEAR(g.angle(board), 0, 0.01);
    EXPECT_NEAR(g.alpha("Canvas/PrivacyPanel"), 1, 0.01);
    EXPECT_EQ(g.tweens(board), 0);

    // The opening has to be finished by now, since a close during it does not take effect.
    g.handler().HidePanel(std::string("Privacy"));
    g.frames(12);
    EXPECT_NEAR(g.scale(board), 0.5f, 0.01);
    // Turning from 0 down to -180 would read as 270 here, so 90 again settles the direction.
    EXPECT_NEAR(g.angle(board), 90, 0.5) << "from 0 up to 180";
    EXPECT_NEAR(g.alpha("Canvas/PrivacyPanel"), 0.5f, 0.03);
    EXPECT_TRUE(g.active("Canvas/PrivacyPanel"));
    g.frames(12);
    EXPECT_FALSE(g.active("Canvas/PrivacyPanel")) << "hidden when the shrinking ends";
    EXPECT_EQ(g.scale(board), 0);
}

TEST(Panels, ACloseDuringTheOpeningIsLostButStillShowsTheBanner) {
    PanelGame g;
    g.handler().ShowPanel(std::string("Privacy"));
    g.frames(12);
    // Frame 12 of 24, the middle of the opening.
    g.handler().HidePanel(std::string("Privacy"));
    EXPECT_TRUE(g.bannerShown());
    // Long enough to expose a delayed close: the 12 frames left of the opening plus 24 of closing
    // make 36, well under these 60.
    g.seconds(1);
    EXPECT_TRUE(g.active("Canvas/PrivacyPanel")) << "the panel finished opening and stays";
    EXPECT_FLOAT_EQ(g.scale("Canvas/PrivacyPanel/Board"), 1);
    g.handler().HidePanel(std::string("Privacy"));
    g.seconds(0.5);
    EXPECT_FALSE(g.active("Canvas/PrivacyPanel")) << "a close once it is open works";
}

TEST(Panels, APanelWithNothingToAnimateOpensAsItIsAndStaysOnClose) {
    PanelGame g;
    ObjectRef bare = g.obj("Canvas/BarePanel");
    g.handler().ShowPanel(bare);
    g.frames(1);
    EXPECT_TRUE(bare->activeSelf());
    EXPECT_EQ(g.tweens("Canvas/BarePanel"), 0);
    g.handler().HidePanel(bare);
    g.seconds(0.5);
    // The object is still active because hiding comes at the end of the shrinking, and with
    // nothing to animate there is no such end.
    EXPECT_TRUE(bare->activeSelf());
    EXPECT_EQ(bare->localScale().x, 1);
    size_t errors = 0;
    for (const std::string& line : g.logs) errors += line.find("BarePanel has no content") != std::string::npos;
    EXPECT_EQ(errors, 2u) << "one content error for the opening, one for the closing";
}

// The handler keeps one remembered position for all slide-outs, so a second call overwrites what
// the first one stored. With a position for each object, SlideA would return to x 1, y 2; instead
// both end at SlideB's start.
TEST(Panels, TwoOverlappingSlideOutsShareTheRememberedStart) {
    PanelGame g;
    ObjectRef a = g.obj("SlideA"), b = g.obj("SlideB");
    g.handler().HideObj(a, "x", "linear", 10, 1);
    g.frames(30);
    EXPECT_NEAR(a->position().x, 5.5f, 1e-4) << "halfway from 1 to 10";
    EXPECT_FLOAT_EQ(a->position().y, 2);
    g.handler().HideObj(b, "y", "ease-in-quad", -8, 1);
    // SlideA began 30 frames ago and lasts 60, so it ends within these 31 with one frame to spare.
    // SlideB, begun 30 frames later, ends within the next 30.
    g.frames(31);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->position(), (Vec3{-3, 1, 0})) << "put back where the later slide-out began";
    g.frames(30);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(b->position(), (Vec3{-3, 1, 0}));
}

// ---- the exit popup ----------------------------------------------------------------------

struct BannerCase {
    const char* what;
    bool bannerUp;
};
void PrintTo(const BannerCase& c, std::ostream* os) { *os << c.what; }

class BackKey : public ::testing::TestWithParam<BannerCase> {};

TEST_P(BackKey, OpensTheExitPopupAtOnceAndLeavesTheBannerAsItWas) {
    bool bannerUp = GetParam().bannerUp;
    PanelGame g;
    // Done before the mark, so this hide is not mistaken for one caused by the back key.
    if (!bannerUp) g.manager().RemoveBannerAd();
    size_t mark = g.events.size();
    g.back();
    EXPECT_TRUE(g.active("ExitCanvas/ExitPopup"));
    // Only the one frame inside back() has run; an animated opening would still be close to scale
    // 0.
    EXPECT_FLOAT_EQ(g.scale("ExitCanvas/ExitPopup/Board"), 1) << "no animation";
    EXPECT_EQ(g.tweens("ExitCanvas/ExitPopup/Board"), 0);
    EXPECT_EQ(g.bannerShown(), bannerUp);
    EXPECT_TRUE(g.find("banner", {}, mark).empty());
    // Marked anew because the first press logged the popup becoming active; the second must log no
    // change at all.
    mark = g.events.size();
    g.back();
    // Enough frames for a 24-frame closing animation to finish, had the second press started one.
    g.frames(30);
    EXPECT_TRUE(g.active("ExitCanvas/ExitPopup")) << "back while open keeps it open";
    EXPECT_TRUE(g.find("active", {}, mark).empty());
}

INSTANTIATE_TEST_SUITE_P(ExitPanel, BackKey,
                         ::testing::Values(BannerCase{"BannerHidden", false}, BannerCase{"BannerShown", true}),
                         CaseName());

TEST(ExitPanel, NoClosesAtOnceAndYesQuits) {
    PanelGame g;
    g.back();
    g.click("ExitCanvas/ExitPopup/Board/No");
    EXPECT_FALSE(g.active("ExitCanvas/ExitPopup"));
    EXPECT_FALSE(g.e().quitRequested());
    // Opening again also shows that No left the popup usable.
    g.back();
    g.click("ExitCanvas/ExitPopup/Board/Yes");
    EXPECT_TRUE(g.e().quitRequested());
    EXPECT_EQ(g.find("quit").size(), 1u);
}

TEST(ExitPanel, OneCopyLivesAcrossScenesAndASceneThatBringsAnotherLosesIt) {
    PanelGame g;
    ObjectRef first = g.obj("ExitCanvas");
    // The repeated scene shows that the kept popup survives a copy arriving both on the first
    // change and after another scene in between.
    for (const char* scene : {"ShellExitCopy", "Second", "ShellExitCopy"}) {
        g.e().changeScene(scene);
        // The new scene loads at the end of the first frame and its start-up code runs in the
        // second, so the count is taken after both.
        g.frames(2);
        ASSERT_EQ(g.e().sceneName(), scene);
        auto all = g.e().findAllWithTag("GameController");
        // An assertion, not an expectation, because front() on an empty list is undefined.
        ASSERT_EQ(all.size(), 1u) << scene;
        // The count alone would also pass if the newcomer had replaced the old popup, so identity
        // is compared too.
        EXPECT_TRUE(all.front() == first) << scene << ": the first one stays";
    }
    g.back();
    EXPECT_TRUE(first->findChild("ExitPopup")->activeSelf());
}

// ---- links ---------------------------------------------------------------------------------

struct RecordingOpener : UrlOpener {
    std::vector<std::string> opened;
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

TEST(RateUs, OpensTheStorePageOfTheRunningGamesIdentifier) {
    // Declared before the game so that it is destroyed after it; the engine is handed its address.
    RecordingOpener opener;
    // The gate is switched off so that a single click leads straight to the link.
    PanelGame g(
        std::map<std::string, std::string>{{"applicationIdentifier", "town.yum.test"}, {"parentalGate", "false"}});
    g.e().setUrlOpener(&opener);
    g.click("Canvas/Rate");
    const std::string link = "market://details?id=town.yum.test";  // not the id saved in the scene
    EXPECT_EQ(opener.opened, std::vector<std::string>{link});
    EXPECT_EQ(g.find("url", {{"url", link}, {"opened", true}}).size(), 1u);
}

struct LinkCase {
    const char* what;
    std::string url;
    bool opens;
};
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.what; }

class Links : public ::testing::TestWithParam<LinkCase> {};

TEST_P(Links, OnlyWebAndStoreLinksAreOpenedOthersAreRefusedWithALogLine) {
    const LinkCase& c = GetParam();
    RecordingOpener opener;
    ShellGame g("ShellPanels", "scripted", "", {{"parentalGate", "false"}});  // the schemes, not the gate
    g.e().setUrlOpener(&opener);
    EXPECT_EQ(g.e().openUrl(c.url), c.opens);
    // A refused link must not reach the opener at all; a false return value alone would not prove
    // that.
    EXPECT_EQ(opener.opened.size(), c.opens ? 1u : 0u);
    // Refused links are traced as well, with the address unchanged, so exactly one event is
    // expected in both cases.
    auto traced = g.find("url", {{"url", c.url}});
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced.front()["opened"], c.opens);
    size_t refusals = 0;
    for (const std::string& line : g.logs) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        refusals += line.rfind("refused to open a link", 0) == 0;
        // The cast matters where char is signed: bytes of 0x80 and above would be negative and
        // count as below 0x20.
        for (char ch : line)
            EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) << "a control character reached the log";
    }
    EXPECT_EQ(refusals, c.opens ? 0u : 1u);
}

// The rows with a blank, a new line or a tab after the host begin with an accepted scheme and are
// still refused, so the whole address is checked and not just its start. The capitals row requires
// the scheme to match in either case.
INSTANTIATE_TEST_SUITE_P(
    Engine, Links,
    ::testing::Values(
        LinkCase{"https", "https://yum.town/games?id=3", true}, LinkCase{"http", "http://yum.town/", true},
        LinkCase{"market", "market://details?id=town.yum.kitchen", true},
        LinkCase{"scheme in capitals", "HTTPS://YUM.TOWN/", true}, LinkCase{"javascript", "javascript:alert(1)", false},
        LinkCase{"file", "file:///etc/passwd", false}, LinkCase{"intent", "intent://details#Intent;end", false},
        LinkCase{"no scheme", "yum.town/games", false}, LinkCase{"empty", "", false},
        LinkCase{"a leading blank", " https://yum.town/", false}, LinkCase{"an option for the opener", "--help", false},
        LinkCase{"a blank inside", "https://yum.town/a b", false},
        LinkCase{"a new line", "https://yum.town/\n--help", false}, LinkCase{"a tab", "https://yum.town/\tx", false},
        LinkCase{"an escape", "https://yum.town/\x1b[2J", false}, LinkCase{"delete", "https://yum.town/\x7f", false}),
    CaseName());

}  // namespace
}  // namespace yt::test
