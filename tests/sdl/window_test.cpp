// The game in a real window under Xvfb: a real mouse press, drag and release
// driven by xdotool reach the engine at the right object; the window follows a
// new size; a terminate signal quits it cleanly. Skipped where xvfb-run,
// xdotool or imagemagick are missing.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "support/process.h"

namespace yt::test {
namespace {

// Drag scene in a 960x540 window: 54 pixels a world unit, the item at world
// (-3, 0) is at window pixel (318, 270), the target at (3, 0) at (642, 270).
// Under AddressSanitizer the window process runs without leak detection: the
// X11, dbus and GL libraries it loads keep about a kilobyte to the end, in
// frames of unloaded drivers that no suppression can name. The drawing, sound
// and input code is leak-checked in-process by the other tests.
const char* kDrive = R"(set -u
runner=$1 content=$2 trace=$3 shot=$4
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$runner" --content "$content" --scene Drag --window 960x540 --seconds 60 --mute --trace "$trace" &
pid=$!
wid=$(timeout 20 xdotool search --sync --name '^Yum Town$' | head -1)
if [ -z "$wid" ]; then kill $pid; echo "no window" >&2; exit 9; fi
sleep 0.5
xdotool mousemove --window "$wid" 318 270
sleep 0.3
xdotool mousedown 1
sleep 0.3
for x in 360 400 440 480 520 560 600 642; do xdotool mousemove --window "$wid" $x 270; sleep 0.08; done
sleep 0.4
xdotool mouseup 1
sleep 0.3
xdotool windowsize "$wid" 640 360
sleep 0.8
import -window "$wid" "$shot"
kill -TERM $pid
wait $pid
)";

TEST(Window, ARealMouseDragReachesTheEngineAndTheWindowQuitsCleanly) {
    for (const char* tool : {"xvfb-run", "xdotool", "import", "timeout"})
        if (onPath(tool).empty()) GTEST_SKIP() << tool << " is not installed";
    std::string script = tempPath("drive.sh"), trace = tempPath("window.jsonl"), shot = tempPath("window.png");
    writeText(script, kDrive);
    ProcessResult r =
        runProcess(onPath("timeout"), {"120", onPath("xvfb-run"), "-a", "-s", "-screen 0 1920x1080x24", "bash", script,
                                       YT_FIXTURE_RUNNER, YT_TEST_CONTENT_DIR, trace, shot});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    std::vector<nlohmann::json> events = readTrace(trace);
    ASSERT_FALSE(events.empty());
    int64_t press = -1, contact = -1, release = -1;
    for (const auto& e : events) {
        if (e["ev"] == "press") {
            EXPECT_EQ(e["object"], "Item");
            press = e["frame"];
        }
        if (e["ev"] == "contact" && e["object"] == "Item" && e["tag"] == "target") contact = e["frame"];
        if (e["ev"] == "release") {
            EXPECT_EQ(e["object"], "Item");
            release = e["frame"];
        }
    }
    EXPECT_GE(press, 0) << "the press reached the item";
    EXPECT_GT(contact, press) << "the drag carried the item onto the target";
    EXPECT_GT(release, contact) << "and the release came after";
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["ev"], "quit") << "the signal quit the game through its own loop";

    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_TRUE(png) << IMG_GetError();
    EXPECT_EQ(png->w, 640);
    EXPECT_EQ(png->h, 360);
    SDL_Surface* c = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    int red = 0;
    for (int i = 0; i < c->w * c->h; ++i) {
        Uint8 r8, g8, b8;
        SDL_GetRGB(static_cast<Uint32*>(c->pixels)[i], c->format, &r8, &g8, &b8);
        red += r8 > 240 && g8 < 15 && b8 < 15;
    }
    EXPECT_GT(red, 50) << "the resized window still shows the boxes";
    SDL_FreeSurface(c);
    SDL_FreeSurface(png);
}

// Without a display SDL would fall back to an invisible window; the game says
// there is no window instead (the play command then plays its headless demo).
TEST(Window, WithoutADisplayTheGameSaysSoWithItsOwnExitCode) {
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        if (const char* v = std::getenv(var)) saved.emplace_back(var, v);
        unsetenv(var);
    }
    ProcessResult r = runProcess(YT_FIXTURE_RUNNER,
                                 {"--content", YT_TEST_CONTENT_DIR, "--scene", "Drag", "--seconds", "1", "--mute"});
    for (auto& [var, v] : saved) setenv(var.c_str(), v.c_str(), 1);
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_NE(r.err.find("cannot open a window"), std::string::npos) << r.err;
}

// The game's own main menu with sound on SDL's dummy device, six runs: every
// sound is read in every run. (SDL once lost the CPU's SSE2 in some runs, to
// our threads asking at the same moment as the window opened, and with it
// every Ogg sound of that run.)
TEST(Window, EverySoundIsReadInEveryRun) {
    for (const char* tool : {"xvfb-run", "timeout"})
        if (onPath(tool).empty()) GTEST_SKIP() << tool << " is not installed";
    std::string script = tempPath("sound-runs.sh");
    writeText(script, R"(set -u
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy
for run in 1 2 3 4 5 6; do
  echo "run $run" >&2
  "$1" --scene MainScene --window 960x540 --seconds 2 --feed-host "" || exit $?
done
)");
    ProcessResult r = runProcess(onPath("timeout"), {"300", onPath("xvfb-run"), "-a", "-s", "-screen 0 1280x720x24",
                                                     "bash", script, YT_EXECUTABLE});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("cannot read the sound"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("no sound:"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace yt::test
