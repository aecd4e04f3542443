// The ad manager on the engine with the demo network: the banner hidden and
// shown by its callers, a failed banner replaced and shown, and failed loads
// asked for again after a pause that doubles from 1 s to a minute and starts
// over after a load.
#include <gtest/gtest.h>

#include "shell/load_scene_control.h"
#include "shell_game.h"
#include "support/case_name.h"

namespace yt::test {
namespace {

TEST(Banner, HiddenThenShownIsTheSameBannerWithoutANewRequest) {
    ShellGame g("ShellLoad");
    g.ads().completeBanner(true);
    g.frames(1);
    auto first = g.manager().bannerView;
    ASSERT_TRUE(g.active("AdOverlay/Banner"));
    g.manager().RemoveBannerAd();
    g.frames(1);
    EXPECT_FALSE(g.active("AdOverlay/Banner"));
    g.manager().showBanner();
    g.frames(1);
    EXPECT_TRUE(g.active("AdOverlay/Banner"));
    EXPECT_EQ(g.manager().bannerView, first);
    EXPECT_EQ(g.ads().bannerRequests, 1);
    EXPECT_EQ(g.find("banner", {{"action", "create"}}).size(), 1u);
}

TEST(Banner, AFailedBannerIsReplacedByANewOneShownAtOnceEvenIfItWasHidden) {
    ShellGame g("ShellLoad");
    auto first = g.manager().bannerView;
    g.manager().RemoveBannerAd();
    g.ads().completeBanner(false);
    g.seconds(1.1);
    EXPECT_EQ(g.ads().bannerRequests, 2);
    EXPECT_NE(g.manager().bannerView, first);
    EXPECT_TRUE(g.bannerShown());
    g.ads().completeBanner(true);
    g.frames(1);
    EXPECT_TRUE(g.active("AdOverlay/Banner")) << "on screen once it has loaded";
}

// ---- failed loads --------------------------------------------------------------------

struct AdCase {
    const char* what;
    const char* failedLine;  // the manager's debug line for a failed load
    const char* ev;          // the trace event of a new request
    const char* action;
    bool banner;
};
void PrintTo(const AdCase& c, std::ostream* os) { *os << c.what; }

const AdCase kAds[] = {
    {"banner", "banner Failed to load", "banner", "create", true},
    {"interstitial", "interstetial Failed", "interstitial", "request", false},
};

// Frames from each failure's debug line to the next request of that ad.
std::vector<int64_t> pauses(const ShellGame& g, const AdCase& c, size_t from = 0) {
    std::vector<int64_t> out;
    for (size_t i = from; i < g.events.size(); ++i) {
        if (g.events[i]["ev"] != "log" || g.events[i]["text"] != c.failedLine) continue;
        int64_t next = g.frameOf(c.ev, {{"action", c.action}}, i);
        if (next >= 0) out.push_back(next - g.events[i]["frame"].get<int64_t>());
    }
    return out;
}

class FailedLoads : public ::testing::TestWithParam<AdCase> {};

TEST_P(FailedLoads, OfflineTheyAreAskedAgainAfterAPauseDoublingFromOneSecondToAMinute) {
    ShellGame g("ShellLoad", "offline");
    g.seconds(200);
    std::vector<int64_t> expected = {60, 120, 240, 480, 960, 1920, 3600, 3600};  // 1 s doubling, at most 60 s
    std::vector<int64_t> got = pauses(g, GetParam());
    ASSERT_GE(got.size(), expected.size());
    got.resize(expected.size());
    EXPECT_EQ(got, expected);
}

TEST_P(FailedLoads, ThePauseStartsAgainFromOneSecondAfterALoad) {
    const AdCase& c = GetParam();
    ShellGame g("ShellLoad");
    auto complete = [&](bool ok) {
        if (c.banner) g.ads().completeBanner(ok);
        else g.ads().completeInterstitial(ok);
    };
    auto failOnce = [&] {
        size_t mark = g.events.size();
        complete(false);
        g.seconds(3);
        std::vector<int64_t> p = pauses(g, c, mark);
        return p.empty() ? -1 : p.front();
    };
    EXPECT_EQ(failOnce(), 60);
    EXPECT_EQ(failOnce(), 120);
    complete(true);
    g.frames(1);
    // A later request (a scene change's interstitial, a banner the network refreshes) fails again.
    if (c.banner) g.manager().RequestBanner();
    else g.manager().RequestInterstitial();
    EXPECT_EQ(failOnce(), 60) << "a load resets the pause";
}

INSTANTIATE_TEST_SUITE_P(AdManager, FailedLoads, ::testing::ValuesIn(kAds), CaseName());

TEST(Interstitial, ARetryDueAfterAFailureKeepsAnInterstitialThatHasLoadedMeanwhile) {
    ShellGame g("ShellPromo");
    g.ads().completeInterstitial(false);
    g.frames(1);                                                    // asked for again in 1 s
    g.obj("Loader")->get<LoadSceneControl>()->LoadScene("Second");  // meanwhile a scene change asks for one
    g.ads().completeInterstitial(true);
    g.frames(1);
    ASSERT_TRUE(g.manager().interstitial->isLoaded());
    size_t mark = g.events.size();
    g.seconds(2);
    EXPECT_TRUE(g.manager().interstitial->isLoaded()) << "the loaded interstitial is kept for the next scene change";
    EXPECT_TRUE(g.find("interstitial", {{"action", "request"}}, mark).empty());
}

TEST(Interstitial, FailuresWhileARetryWaitsDoNotStartASecondRowOfRetries) {
    ShellGame g("ShellPromo", "offline");
    g.seconds(0.75);  // the first load failed at 0.5 s and is asked for again at 1.5 s
    g.obj("Loader")->get<LoadSceneControl>()->LoadScene("Second");  // two more requests; the live one fails too
    size_t mark = g.events.size();
    g.seconds(100);
    std::vector<double> times;
    for (const auto& f : g.find("interstitial", {{"action", "request"}}, mark)) times.push_back(f["t"]);
    // One row: each request fails about 0.5 s later (to the frame) and the next waits 1, 2, 4, 8, 16 and 32 s.
    std::vector<double> expected = {1.5, 4.0, 8.5, 17.0, 33.5, 66.0};
    ASSERT_EQ(times.size(), expected.size()) << "requests at " << ::testing::PrintToString(times);
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], expected[i], 0.1) << "request " << i;
}

}  // namespace
}  // namespace yt::test
