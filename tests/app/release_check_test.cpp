// The studio's checks before it publishes: --check-release over the settings
// as the game reads them, --check-feed over a feed as the game reads it.
#include <gtest/gtest.h>

#include "app/release_check.h"
#include "support/http_server.h"
#include "support/pictures.h"
#include "support/process.h"

namespace yt::test {
namespace {

// Settings a studio could ship to a children's store.
Settings release() {
    // The base the flaw cases build on: it must raise no problem itself, or every case that
    // changes one key would report two.
    Settings s;
    s.set("applicationIdentifier", "com.tinyforks.yumtown");
    s.set("applicationId", "ca-app-pub-1234567890123456~1234567890");
    s.set("bannerUnitId", "ca-app-pub-1234567890123456/1111111111");
    s.set("interstitialUnitId", "ca-app-pub-1234567890123456/2222222222");
    s.set("houseAdLink", "market://details?id=com.tinyforks.yumtown");
    s.set("feedHost", "feeds.tinyforks.com");
    s.set("adMode", "demo");
    s.set("adChildDirected", "true");
    s.set("adMaxContentRating", "G");
    s.set("parentalGate", "true");
    return s;
}

// One way to spoil release(): the keys in change are set over it, and said is a piece of the
// problem line that must come back.
struct Flaw {
    const char* what;
    std::vector<std::pair<std::string, std::string>> change;
    const char* said;  // in the one line that names it
};
// GoogleTest finds this by the parameter's type and prints the case's words instead of the
// struct's raw bytes.
void PrintTo(const Flaw& f, std::ostream* os) { *os << f.what; }

// Adds nothing to GoogleTest's own fixture; it only gives the cases a suite of their own.
class ReleaseFlaw : public ::testing::TestWithParam<Flaw> {};

TEST(ReleaseCheck, ASoundReleaseHasNothingToRefuse) {
    EXPECT_EQ(releaseProblems(release()), std::vector<std::string>{});
    // Empties the ad ids, the house link and the feed host, but leaves the gate, the
    // child-directed flag and the rating as they were.
    Settings noAds = release();
    for (const char* key : {"applicationId", "bannerUnitId", "interstitialUnitId", "houseAdLink", "feedHost"})
        noAds.set(key, "");
    // The mode makes the empty keys acceptable: with the mode left at demo, an empty feedHost
    // alone is a problem, as a flaw case below shows.
    noAds.set("adMode", "none");
    EXPECT_EQ(releaseProblems(noAds), std::vector<std::string>{}) << "without ads nothing of them is needed";
}

TEST_P(ReleaseFlaw, IsOneLineNamingIt) {
    // A fresh copy for each case, so one flaw can't add its line to the next.
    Settings s = release();
    for (const auto& [k, v] : GetParam().change) s.set(k, v);
    std::vector<std::string> problems = releaseProblems(s);
    // Exactly one line, so a flaw must not set off a second check as well: an empty
    // applicationIdentifier is reported as not set and nothing more. ASSERT rather than EXPECT,
    // because problems[0] is read next and an empty list would have none.
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find(GetParam().said), std::string::npos) << problems[0];
}

INSTANTIATE_TEST_SUITE_P(
    EachFlaw, ReleaseFlaw,
    ::testing::Values(
        Flaw{"an example store id", {{"applicationIdentifier", "com.example.yumtown"}}, "example name"},
        Flaw{"no store id", {{"applicationIdentifier", ""}}, "applicationIdentifier is not set"},
        Flaw{"a house ad on an example name", {{"houseAdLink", "https://shop.example.org/yum"}}, "houseAdLink"},
        Flaw{"a house ad that would not open", {{"houseAdLink", "javascript:alert(1)"}}, "would not open"},
        Flaw{"a feed host on plain http", {{"feedHost", "http://feeds.tinyforks.com"}}, "not reached by https"},
        Flaw{"no feed host while the promotion is on", {{"feedHost", ""}}, "feedHost is not set"},
        Flaw{"a feed host on an example name", {{"feedHost", "https://feeds.example.com"}}, "example name"},
        Flaw{"the gate off", {{"parentalGate", "false"}}, "grown-ups' gate"},
        Flaw{"the gate neither on nor off", {{"parentalGate", "yes"}}, "parentalGate"},
        Flaw{"child-directed treatment off", {{"adChildDirected", "false"}}, "child-directed"},
        Flaw{"a rating above G", {{"adMaxContentRating", "PG"}}, "above G"},
        Flaw{"no rating the networks know", {{"adMaxContentRating", "g"}}, "not a rating"},
        Flaw{"a demo application id", {{"applicationId", "yt-demo-pub-0000000000000000~0000000001"}}, "demo ad id"},
        Flaw{"a demo banner id", {{"bannerUnitId", "yt-demo-pub-0000000000000000/0000000001"}}, "demo ad id"},
        Flaw{"an interstitial id of another form", {{"interstitialUnitId", "12345"}}, "form"},
        Flaw{"a test ad mode", {{"adMode", "offline"}}, "for tests"}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a case's name, so "a rating
        // above G" becomes "a_rating_above_G". Two descriptions that differ only in punctuation
        // would collide, and names in a suite must be unique.
        std::string n;
        // The cast keeps a negative char out of isalnum, whose behaviour is undefined for it.
        for (char c : std::string(info.param.what)) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return n;
    });

// Runs the game's own program with no --config, so the settings it ships with are what is judged.
TEST(ReleaseCheck, TheShippedSettingsAreRefusedForTheirExampleNames) {
    ProcessResult r = runProcess(YT_EXECUTABLE, {"--check-release"});
    // Exit code 1 means the check ran and found problems; 2, further down, means it could not read
    // its settings.
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    // All of these must come out of one run: the check lists every problem it finds instead of
    // stopping at the first.
    for (const char* said : {"com.example.yumtown", "demo ad id", "houseAdLink", "feedHost is not set"})
        EXPECT_NE(r.out.find(said), std::string::npos) << said << "\n" << r.out;
    // Guards the shipped parentalGate: turning it off would add this line to the output.
    EXPECT_EQ(r.out.find("grown-ups' gate"), std::string::npos) << "the gate is on as shipped";
}

TEST(ReleaseCheck, ReadsTheSettingsAsTheGameDoes) {
    std::string config = tempPath("release.json");
    // Leaves out adMode, adChildDirected, adMaxContentRating and parentalGate. They come from the
    // shipped settings beneath, so the pass below also needs those four to be fit for release.
    writeText(config, R"({"applicationIdentifier": "com.tinyforks.yumtown",
        "applicationId": "ca-app-pub-1234567890123456~1234567890",
        "bannerUnitId": "ca-app-pub-1234567890123456/1111111111",
        "interstitialUnitId": "ca-app-pub-1234567890123456/2222222222",
        "houseAdLink": "market://details?id=com.tinyforks.yumtown", "feedHost": "feeds.tinyforks.com"})");
    ProcessResult ok = runProcess(YT_EXECUTABLE, {"--check-release", "--config", config});
    EXPECT_EQ(ok.exitCode, 0) << ok.out << ok.err;
    // The verdict is looked for as well as the exit code, so a run that ended with 0 without
    // checking would not pass.
    EXPECT_NE(ok.out.find("ready for a children's store"), std::string::npos) << ok.out;
    // The options go over the file, as for a game.
    ProcessResult plain =
        runProcess(YT_EXECUTABLE, {"--check-release", "--config", config, "--feed-host", "http://feeds.tinyforks.com"});
    // Same file, but the option replaces its feedHost with a plain http address, and that alone
    // turns 0 into 1.
    EXPECT_EQ(plain.exitCode, 1);
    EXPECT_NE(plain.out.find("not reached by https"), std::string::npos) << plain.out;
    // No file is written under this name, so the settings can't be read and no verdict is given.
    ProcessResult missing = runProcess(YT_EXECUTABLE, {"--check-release", "--config", tempPath("no-such.json")});
    EXPECT_EQ(missing.exitCode, 2) << missing.out;
}

// ---- --check-feed ----------------------------------------------------------------------------

std::string stripFeed(const std::vector<std::string>& games) {
    // The text of each game goes in as it is, with no escaping: a caller writes &amp; for an
    // ampersand, and can leave out a child or break the markup on purpose.
    std::string out = "<data>";
    for (const std::string& g : games) out += "<game>" + g + "</game>";
    return out + "</data>";
}

// The name is part of the test, not just a place to write: mobileGameAd2.xml is read as the
// strip's feed, mobileGameAd.xml as the promotion's, and any other name used here is turned away.
ProcessResult checkFile(const std::string& name, const std::string& text) {
    std::string path = tempPath(name);
    writeText(path, text);
    // Given as a path, the feed is checked from disk, and the sound cases pass although no server
    // is there to hand out their pictures.
    return runProcess(YT_EXECUTABLE, {"--check-feed", path});
}

// One feed document with the name it is saved under and what the check must answer.
struct FeedCase {
    const char* what;
    const char* name;
    std::string text;
    // 0 when the game would take everything it uses, 1 when it would refuse or drop something, 2
    // when the file's name is not that of a feed.
    int exit;
    // Pieces of the output, all of which must appear; their order is not checked.
    std::vector<const char*> said;
};
// Without this a failure would show the struct's bytes in place of the case's words.
void PrintTo(const FeedCase& c, std::ostream* os) { *os << c.what; }

class CheckFeedFile : public ::testing::TestWithParam<FeedCase> {};

// Compares the exit code and the wording, since several different faults share exit code 1. In the
// case short of children, game 2 has only two, so just game 1 is counted although game 3 is whole.
TEST_P(CheckFeedFile, ShowsEachGameAndRefusesWhatTheGameWould) {
    const FeedCase& c = GetParam();
    ProcessResult r = checkFile(c.name, c.text);
    EXPECT_EQ(r.exitCode, c.exit) << r.out << r.err;
    // EXPECT lets the loop go on, so one run names every missing piece.
    for (const char* said : c.said) EXPECT_NE(r.out.find(said), std::string::npos) << said << "\n" << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Feeds, CheckFeedFile,
    ::testing::Values(
        FeedCase{"a sound strip feed",
                 "mobileGameAd2.xml",
                 stripFeed({"<n>Cake</n><i>https://cdn.tinyforks.com/c.png</i><l>market://details?id=a.b&amp;x=1</l>",
                            "<n>Soup</n><i>https://cdn.tinyforks.com/s.png</i><l>https://tinyforks.com/soup</l>"}),
                 0,
                 {"2 games", "game 1", "title: \"Cake\"", "picture: \"https://cdn.tinyforks.com/c.png\"",
                  "link: \"market://details?id=a.b&amp;x=1\"", "stays as it is", "link scheme: allowed", "game 2"}},
        FeedCase{"a link the opener refuses",
                 "mobileGameAd2.xml",
                 stripFeed({"<n>Bad</n><i>https://cdn.tinyforks.com/b.png</i><l>javascript:alert(1)</l>"}),
                 1,
                 {"link scheme: not allowed", "game 1's link would not open"}},
        FeedCase{"a picture on plain http",
                 "mobileGameAd2.xml",
                 stripFeed({"<n>P</n><i>http://cdn.tinyforks.com/p.png</i><l>https://tinyforks.com</l>"}),
                 1,
                 {"game 1's picture is not fetched", "use https"}},
        FeedCase{"a game short of children drops the rest",
                 "mobileGameAd2.xml",
                 stripFeed({"<n>A</n><i>https://cdn.tinyforks.com/a.png</i><l>https://tinyforks.com/a</l>",
                            "<n>B</n><i>x</i>",
                            "<n>C</n><i>https://cdn.tinyforks.com/c.png</i><l>https://tinyforks.com/c</l>"}),
                 1,
                 {"1 game", "game 2 has 2 of the 3 children", "the games before it are kept"}},
        FeedCase{"a document that does not parse", "mobileGameAd2.xml", "<data><game>", 1, {"not XML"}},
        FeedCase{"no games", "mobileGameAd2.xml", "<data/>", 1, {"no game in it"}},
        FeedCase{"the promotion uses its first game only",
                 "mobileGameAd.xml",
                 "<data><game><n>One</n><x>ignored</x><p>https://cdn.tinyforks.com/1.png</p><l>https://tinyforks.com/"
                 "1</l><s>1</s></game>"
                 "<game><n>Two</n><x/><p>ftp://nowhere/2.png</p><l>javascript:x</l><s>1</s></game></data>",
                 0,
                 {"the promotion's feed: 2 games", "picture: \"https://cdn.tinyforks.com/1.png\"",
                  "game 2 (not shown: the promotion uses the first game)"}},
        FeedCase{"a file not named as a feed", "feed.xml", "<data/>", 2, {"mobileGameAd2.xml"}}),
    [](const auto& info) {
        // The same rule for names as above: "a link the opener refuses" becomes
        // "a_link_the_opener_refuses".
        std::string n;
        for (char c : std::string(info.param.what)) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return n;
    });

TEST(CheckFeed, AFeedLargerThanTheGameTakesIsRefused) {
    // 300 * 1024 = 307200 spaces and 13 characters of tags make 307213 bytes of well-formed XML,
    // so parsing is not what fails. The test needs feedMaxBytes to stay below that.
    std::string big = "<data>" + std::string(300 * 1024, ' ') + "</data>";
    ProcessResult r = checkFile("mobileGameAd2.xml", big);
    EXPECT_EQ(r.exitCode, 1);
    // The exit code is not enough here: a feed without games also ends with 1, so the named limit
    // is what shows that size was the reason.
    EXPECT_NE(r.out.find("feedMaxBytes"), std::string::npos) << r.out;
}

// From the server: the pictures are fetched and decoded with the game's own limits.
TEST(CheckFeed, FromAnAddressThePicturesMustArriveAndDecode) {
    // The server picks its own base address, so the feed is put together at run time with that
    // base in each picture's address.
    TestServer server;
    std::string base = server.base();
    // The one good picture; its 40 by 30 must come back in the output as 40x30, which shows that
    // it was decoded and not only fetched.
    server.serve("/ok.png", {pngOf(40, 30, 0xff8800)});
    // Arrives like any other file but fails to decode, which keeps "does not decode" apart from
    // "does not arrive".
    server.serve("/broken.png", {"not a picture"});
    // A small 8 by 8 picture whose header claims 20000 by 20000, that is 400 million pixels. It
    // must be refused for the claimed size, before memory for it is needed.
    server.serve("/huge.png", {withClaimedSize(pngOf(8, 8, 0x00ff00), 20000, 20000)});
    // Nothing is served as /missing.png, so game 3 gets the 404.
    server.serve("/mobileGameAd2.xml",
                 {stripFeed({"<n>A</n><i>" + base + "/ok.png</i><l>https://tinyforks.com/a</l>",
                             "<n>B</n><i>" + base + "/broken.png</i><l>https://tinyforks.com/b</l>",
                             "<n>C</n><i>" + base + "/missing.png</i><l>https://tinyforks.com/c</l>",
                             "<n>D</n><i>" + base + "/huge.png</i><l>https://tinyforks.com/d</l>"})});
    ProcessResult r = runProcess(YT_EXECUTABLE, {"--check-feed", base + "/mobileGameAd2.xml"});
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    // Game 1 is sound and games 2, 3 and 4 have one fault each, hence the 3 in the last line. A
    // bad picture doesn't end the check, or game 4 would not be reported.
    for (const char* said : {"picture arrives: ", "40x30", "game 2's picture does not decode",
                             "game 3's picture does not arrive: status 404", "game 4's picture does not decode",
                             "3 things the game would refuse or drop"})
        EXPECT_NE(r.out.find(said), std::string::npos) << said << "\n" << r.out;

    // The last part of the address is a proper feed name, so the check goes ahead and fails on the
    // fetch, with 1 and not the 2 of a wrong name.
    ProcessResult gone = runProcess(YT_EXECUTABLE, {"--check-feed", base + "/nothing/mobileGameAd.xml"});
    EXPECT_EQ(gone.exitCode, 1);
    EXPECT_NE(gone.out.find("the feed does not arrive"), std::string::npos) << gone.out;
}

}  // namespace
}  // namespace yt::test
