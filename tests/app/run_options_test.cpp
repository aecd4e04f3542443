// The command line read into typed options: what a repeated option, an odd
// number or a missing value comes to, as the game has always read them.
#include <gtest/gtest.h>

#include <functional>

#include "app/run_options.h"

namespace yt {
namespace {

// Builds the argument array main would get, with the program's name at index 0, and passes back
// parseOptions' result: 0 to go on, 1 after help, 2 on a fault. args is taken by value so that its
// strings can be written to and outlive the call. Whatever o keeps must be a copy, since the tests
// read it after args is gone.
int parse(std::vector<std::string> args, RunOptions& o, std::string& error) {
    args.insert(args.begin(), "yumtown");
    std::vector<char*> argv;
    // The pointers are taken only after the insert above, which may move the strings. No null
    // pointer closes the array, so the parser has to stop by the count.
    for (std::string& a : args) argv.push_back(a.data());
    return parseOptions(static_cast<int>(argv.size()), argv.data(), o, error);
}

TEST(RunOptions, WithNothingGivenEveryOptionHasItsDefault) {
    RunOptions o;
    std::string error;
    ASSERT_EQ(parse({}, o, error), 0) << error;
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.seconds, -1);
    EXPECT_EQ(o.fps, 60);
    EXPECT_EQ(o.seed, 1u);
    EXPECT_EQ(o.screenW, 1920);
    EXPECT_EQ(o.screenH, 1080);
    EXPECT_EQ(o.windowW, 1280);
    EXPECT_EQ(o.windowH, 720);
    EXPECT_EQ(o.loops, 1);
    // An optional with no value is told apart from one holding 0, which `--chaos 0` gives in the
    // next test.
    EXPECT_FALSE(o.chaos.has_value());
    EXPECT_FALSE(o.feedHost.has_value()) << "no --feed-host leaves the settings' own";
    EXPECT_FALSE(o.ads.has_value());
    EXPECT_TRUE(o.configs.empty());
    EXPECT_EQ(o.check, RunOptions::Check::None);
}

struct Read {
    const char* what;
    std::vector<std::string> args;
    // A predicate and not an expected value, as the rows look at different fields, some at several
    // together. A failure therefore shows only `what`, not the value read.
    std::function<bool(const RunOptions&)> holds;
};

TEST(RunOptions, ValuesAreReadAsTheyAlwaysWere) {
    using Check = RunOptions::Check;
    const Read cases[] = {
        {"a repeated value: the last one",
         {"--seed", "3", "--scene", "A", "--seed", "7", "--scene", "B"},
         [](const RunOptions& o) { return o.seed == 7 && o.scene == "B"; }},
        {"the largest seed", {"--seed", "4294967295"}, [](const RunOptions& o) { return o.seed == 4294967295u; }},
        {"repeated --chaos and --loops: the last ones",
         {"--chaos", "5", "--loops", "3", "--chaos", "2", "--loops", "2"},
         [](const RunOptions& o) { return o.chaos == 2.0 && o.loops == 2; }},
        {"no chaos is not chaos for no time", {"--chaos", "0"}, [](const RunOptions& o) { return o.chaos == 0.0; }},
        {"an empty feed host is one",
         {"--feed-host", ""},
         [](const RunOptions& o) { return o.feedHost && o.feedHost->empty(); }},
        {"every --config, in order",
         {"--config", "a.json", "--ads", "demo", "--config", "b.json"},
         [](const RunOptions& o) {
             return o.configs == std::vector<std::string>{"a.json", "b.json"} && o.ads == std::string("demo");
         }},
        {"where the grown-ups' choices are kept",
         {"--settings-dir", "/tmp/kept"},
         [](const RunOptions& o) { return o.settingsDir == std::string("/tmp/kept"); }},
        {"the first check named is the one",
         {"--check-feed", "f.xml", "--check-release", "--check-feed", "g.xml"},
         [](const RunOptions& o) { return o.check == Check::Feed && o.feedSource == "f.xml"; }},
        {"the release check named first",
         {"--check-release", "--check-feed", "f.xml"},
         [](const RunOptions& o) { return o.check == Check::Release; }},
        {"screenshots add up, a file name may hold a colon",
         {"--screenshot", "1.5:a.png", "--screenshot", "0:b:c.png"},
         [](const RunOptions& o) {
             // The size comes first so that a short list fails without being indexed. The split is
             // at the first colon: "0:b:c.png" gives 0 and "b:c.png", where a split at the last
             // would leave "0:b" as the seconds.
             return o.screenshots.size() == 2 && o.screenshots[0].first == 1.5 && o.screenshots[1].second == "b:c.png";
         }},
        {"screen and window apart",
         {"--screen", "800x600", "--window", "640x480"},
         [](const RunOptions& o) {
             // The four numbers differ from each other and from the defaults, so a swapped width
             // and height, or one option writing both sizes, would show.
             return o.screenW == 800 && o.screenH == 600 && o.windowW == 640 && o.windowH == 480;
         }},
        {"flags",
         {"--headless", "--mute", "--fullscreen", "--autoplay", "--verbose"},
         [](const RunOptions& o) { return o.headless && o.mute && o.fullscreen && o.autoplay && o.verbose; }},
        {"a value that looks like an option is a value",
         {"--scene", "--headless"},
         [](const RunOptions& o) { return o.scene == "--headless" && !o.headless; }},
    };
    for (const Read& c : cases) {
        // Fresh for each row: a check or a list of files left from the row before could change
        // what this one reads.
        RunOptions o;
        std::string error;
        EXPECT_EQ(parse(c.args, o, error), 0) << c.what << ": " << error;
        // Runs even when the parse above failed, so a predicate must bear options filled only in
        // part.
        EXPECT_TRUE(c.holds(o)) << c.what;
    }
}

struct Refused {
    const char* what;
    std::vector<std::string> args;
    // The start of the message is enough: the two `--fps 0` rows leave out the range that follows.
    const char* error;
};

TEST(RunOptions, ABadValueStopsTheParseWithItsMessage) {
    // Several rows are texts the C library's number readers accept: strtoul wraps "-1" round to a
    // large number, strtod reads "inf" and "nan", and both stop quietly at a tail as in "12abc".
    // The limits are tested one step outside: 4294967296 is refused here, 4294967295 is read
    // above.
    const Refused cases[] = {
        {"seed past 32 bits", {"--seed", "4294967296"}, "--seed needs a whole number, not '4294967296'"},
        {"negative seed", {"--seed", "-1"}, "--seed needs a whole number, not '-1'"},
        {"fps with a tail", {"--fps", "12abc"}, "--fps needs a whole number from 1 to 1000, not '12abc'"},
        {"fps too high", {"--fps", "1001"}, "--fps needs a whole number from 1 to 1000, not '1001'"},
        {"no loops", {"--loops", "0"}, "--loops needs a whole number from 1, not '0'"},
        {"loops as a fraction", {"--loops", "1.5"}, "--loops needs a whole number from 1, not '1.5'"},
        {"chaos backwards", {"--chaos", "-1"}, "--chaos needs a number of seconds, not '-1'"},
        {"chaos for ever", {"--chaos", "inf"}, "--chaos needs a number of seconds, not 'inf'"},
        {"seconds not a number", {"--seconds", "nan"}, "--seconds needs a number of seconds, not 'nan'"},
        {"a window too small", {"--window", "15x100"}, "--window needs WIDTHxHEIGHT in pixels, not '15x100'"},
        {"a screenshot without a file", {"--screenshot", "1:"}, "--screenshot needs SECONDS:FILE, not '1:'"},
        {"a value missing at the end", {"--headless", "--chaos"}, "--chaos needs a value"},
        {"an unknown option", {"--colour", "red"}, "unknown option '--colour'"},
        {"a word that is no option", {"--headless", "extra"}, "unexpected argument 'extra'"},
        {"a short option", {"-x"}, "unexpected argument '-x'"},
        {"two dashes alone", {"--"}, "unexpected argument '--'"},
        {"the first fault is the one named", {"--fps", "0", "--bogus"}, "--fps needs a whole number"},
        {"a fault before --help", {"--fps", "0", "--help"}, "--fps needs a whole number"},
    };
    for (const Refused& c : cases) {
        RunOptions o;
        std::string error;
        EXPECT_EQ(parse(c.args, o, error), 2) << c.what;
        // rfind from position 0 matches only at the very start, so the expected text further along
        // the message does not count.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.what << ": " << error;
    }
}

TEST(RunOptions, HelpPrintsTheOptionsAndStopsTheParse) {
    for (const char* help : {"--help", "-h"}) {
        RunOptions o;
        std::string error;
        // Each capture must be ended by GetCapturedStdout before the next begins, as gtest aborts
        // on a second one while the first is open.
        testing::internal::CaptureStdout();
        // The unknown option after help would give 2 if it were reached, so a result of 1 shows
        // that the parse stopped at help.
        int r = parse({help, "--bogus"}, o, error);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(r, 1) << help;
        EXPECT_EQ(out, usage()) << help;
        // The comparison with usage() would hold for any text, even an empty one; this pins how it
        // begins.
        EXPECT_EQ(out.rfind("usage: yumtown [options]\n", 0), 0u);
    }
}

}  // namespace
}  // namespace yt
