// The runner as a real process: its command line, scripts and traces.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/case_name.h"
#include "support/process.h"

namespace yt::test {
namespace {

const std::string kRunner = YT_FIXTURE_RUNNER;
const std::string kContent = YT_TEST_CONTENT_DIR;

// args are added after the options that all cases share, and message is a piece of the error text,
// so it need not be the whole line.
struct BadRun {
    const char* what;
    std::vector<std::string> args;
    const char* message;
};
void PrintTo(const BadRun& c, std::ostream* os) { *os << c.what; }

class BadArguments : public ::testing::TestWithParam<BadRun> {};

TEST_P(BadArguments, ExitWithCodeTwoAndNameTheProblem) {
    std::vector<std::string> args = {"--headless", "--content", kContent};
    // The case's own arguments go last, so in the case {"--scene"} the option ends the command
    // line and really has no value. Put in front, it would have --headless right after it.
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    ProcessResult r = runProcess(kRunner, args);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

// The cases with paths under /nonexistent rely on there being no such folder: the script cannot be
// read there and the trace cannot be created.
INSTANTIATE_TEST_SUITE_P(
    Runner, BadArguments,
    ::testing::Values(BadRun{"unknown option", {"--bogus"}, "unknown option '--bogus'"},
                      BadRun{"fps out of range", {"--fps", "0"}, "--fps needs a whole number"},
                      BadRun{"seconds not a number", {"--seconds", "soon"}, "'soon'"},
                      BadRun{"screen not WxH", {"--screen", "big"}, "--screen needs WIDTHxHEIGHT"},
                      BadRun{"value missing", {"--scene"}, "--scene needs a value"},
                      BadRun{"missing scene", {"--scene", "Nowhere"}, "no scene named 'Nowhere'"},
                      BadRun{"missing script", {"--script", "/nonexistent/x.script"}, "cannot read the script"},
                      BadRun{"unwritable trace", {"--trace", "/nonexistent/t.jsonl"}, "cannot write the trace"},
                      BadRun{"dump of a missing scene", {"--dump-scene", "Nowhere"}, "no scene named 'Nowhere'"},
                      BadRun{"bad screenshot", {"--screenshot", "x.png"}, "--screenshot needs SECONDS:FILE"}),
    CaseName());

TEST(Runner, ABadScriptLineIsNamedByFileAndLine) {
    std::string script = tempPath("bad.script");
    writeText(script, "# fine\nat 1 press Item\nat x release\n");
    ProcessResult r = runProcess(kRunner, {"--headless", "--content", kContent, "--scene", "Drag", "--script", script});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(script + ":3: 'x' is not a time"), std::string::npos) << r.err;
    writeText(script, "at 1 jump Item\n");
    r = runProcess(kRunner, {"--headless", "--content", kContent, "--scene", "Drag", "--script", script});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(":1: unknown command 'jump'"), std::string::npos) << r.err;
    // Columns count from 1: "at 2 press " takes 11 characters, so the quote opens at column 12.
    writeText(script, "at 1 press Item\nat 2 press \"eatItems/plate/adOn1 (1)\n");
    r = runProcess(kRunner, {"--headless", "--content", kContent, "--scene", "Drag", "--script", script});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(":2: the quote at column 12 is never closed"), std::string::npos) << r.err;
}

TEST(Runner, ScriptedDragShowsPressContactAndTheSequenceWithItsWaits) {
    std::string script = tempPath("drag.script");
    std::string trace = tempPath("drag.jsonl");
    writeText(script,
              "# drag the item onto the target\n"
              "at 0.5 press Item\n"
              "at 0.6 move tag:target over 1.0\n"
              "at 2.0 release\n");
    // Four seconds leave room for the last wait: the contact is due by 1.6 s, so the log 1.5 s
    // after it comes by 3.1 s.
    ProcessResult r = runProcess(kRunner, {"--headless", "--content", kContent, "--scene", "Drag", "--script", script,
                                           "--trace", trace, "--seconds", "4"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto ev = readTrace(trace);
    ASSERT_FALSE(ev.empty());
    EXPECT_EQ(ev.front()["ev"], "scene");
    EXPECT_EQ(ev.front()["name"], "Drag");
    EXPECT_EQ(ev.back()["ev"], "quit");
    // -1 stands for an event that never came. The loop does not stop at a match, so a repeated
    // event would leave the frame of its last occurrence here.
    int64_t pressFrame = -1, contactFrame = -1, seqFrame = -1, oneFrame = -1, halfFrame = -1;
    for (auto& e : ev) {
        for (const char* k : {"t", "frame", "scene", "ev"}) ASSERT_TRUE(e.contains(k)) << e.dump();
        if (e["ev"] == "press" && e["object"] == "Item") pressFrame = e["frame"];
        if (e["ev"] == "contact" && e["object"] == "Item" && e["tag"] == "target") contactFrame = e["frame"];
        if (e["ev"] == "sequence" && e["name"] == "Landed") seqFrame = e["frame"];
        if (e["ev"] == "log" && e["text"] == "landed 1") oneFrame = e["frame"];
        if (e["ev"] == "log" && e["text"] == "landed 1.5") halfFrame = e["frame"];
    }
    EXPECT_EQ(pressFrame, 30) << "the press lands on the frame at 0.5 s";
    ASSERT_GT(contactFrame, pressFrame);
    // The move starts at 0.6 s and lasts 1.0 s, so it ends at 1.6 s, which is frame 96 at 60
    // frames a second. The contact may come earlier, as the item can touch the target before the
    // move is over.
    EXPECT_LE(contactFrame, 96) << "the target is reached within the move";
    EXPECT_EQ(seqFrame, contactFrame) << "the contact starts the sequence in the same frame";
    // 60 and 90 frames are 1 s and 1.5 s, both counted from the contact and not from each other.
    EXPECT_EQ(oneFrame, contactFrame + 60);
    EXPECT_EQ(halfFrame, contactFrame + 90);
    // The trace repeats exactly on a second run.
    std::string trace2 = tempPath("drag2.jsonl");
    runProcess(kRunner, {"--headless", "--content", kContent, "--scene", "Drag", "--script", script, "--trace", trace2,
                         "--seconds", "4"});
    // The files are compared as whole texts, so anything that differs from run to run, such as a
    // clock time or the trace's own file name, would fail this.
    EXPECT_EQ(readText(trace), readText(trace2));
}

TEST(Runner, ScriptDumpAndDumpSceneDescribeTheScene) {
    // The dump goes to standard output and the parser takes all of it, so any other text printed
    // there would make it throw.
    ProcessResult r = runProcess(kRunner, {"--content", kContent, "--dump-scene", "Drag"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto d = nlohmann::json::parse(r.out);
    EXPECT_EQ(d["scene"], "Drag");
    EXPECT_GT(d["objects"].size(), 5u);

    std::string script = tempPath("dump.script");
    std::string out = tempPath("live.json");
    writeText(script, "at 1 dump " + out + "\n");
    // The dump is due at 1 s, the very moment the run ends, so a command that falls on the end
    // must still be carried out.
    r = runProcess(kRunner,
                   {"--headless", "--content", kContent, "--scene", "Drag", "--script", script, "--seconds", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto live = nlohmann::json::parse(readText(out));
    EXPECT_EQ(live["scene"], "Drag");
}

// Without --seconds a headless run ends after ten minutes of game time a loop
// of --loops, with the chaos's time on top; one frame a second keeps it short.
TEST(Runner, AHeadlessRunEndsAfterTenMinutesALoopAndTheChaos) {
    struct End {
        std::vector<std::string> args;
        double t;
    };
    // The expected end is 600 times the loops plus the chaos: 600 * 2 + 10 = 1210, where the later
    // --chaos 10 replaces the 5. --seconds overrides the whole sum, so the last case ends at 3 and
    // not at 610.
    const End cases[] = {
        {{}, 600},
        {{"--loops", "2"}, 1200},
        {{"--chaos", "10"}, 610},
        {{"--chaos", "5", "--chaos", "10", "--loops", "2"}, 1210},  // the last of each, as for the chaos itself
        {{"--seconds", "3", "--chaos", "10"}, 3},
    };
    std::string trace = tempPath("end.jsonl");
    for (const End& c : cases) {
        std::vector<std::string> args = {"--headless", "--content", kContent,  "--scene", "Drag",
                                         "--fps",      "1",         "--trace", trace};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ProcessResult r = runProcess(kRunner, args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto ev = readTrace(trace);
        ASSERT_FALSE(ev.empty());
        EXPECT_EQ(ev.back()["ev"], "quit");
        // At one frame a second the times are whole numbers, which a double holds exactly, so
        // plain equality works and an end one frame off shows as a full second.
        EXPECT_EQ(ev.back()["t"].get<double>(), c.t) << c.args.size() << " arguments";
    }
}

}  // namespace
}  // namespace yt::test
