/*
 * Plays the game in a virtual X display and judges it by the trace it writes. A test first
 * measures pixels on an in-process TestGame, then passes them with a bash body to playInWindow,
 * which puts the body between a shared prelude and ending, runs the script and reads the trace
 * back. The pixels must be pushed in the order the body uses them, since the script knows them
 * only by position.
 */
#include "support/window_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/trace_match.h"

namespace yt::test {

std::string missingWindowTool() {
    for (const char* tool : {"xvfb-run", "xdotool", "timeout"})
        if (onPath(tool).empty()) return tool;
    return "";
}

void addWindowPixel(std::vector<std::string>& out, const TestGame& g, const std::string& path) {
    Vec2 s = g.screenOf(path);
    out.push_back(std::to_string(std::lround(s.x)));
    // The y from screenOf grows upwards while xdotool counts down from the top, so it is flipped:
    // 500 becomes 40. Both numbers are rounded to whole ones because drag does integer shell
    // arithmetic on them.
    out.push_back(std::to_string(std::lround(kWindowH - s.y)));
}

void addTheWayHome(std::vector<std::string>& out, TestGame& g) {
    for (const char* button : {"Canvas/LevelUpMenu/LevelUpImage/Home", "AdOverlay/Interstitial/Close"}) {
        // Measured before the press, since pressing moves the game on to the screen where the next
        // button is.
        addWindowPixel(out, g, button);
        g.press(g.screenOf(button));
        g.frames(1);
        g.release();
        g.seconds(2);
    }
    // The last button is measured but not pressed, which leaves the panel open for the check
    // below. Six numbers have now been added, in the order home takes them.
    addWindowPixel(out, g, "Canvas/Loader/PromoPanel/Close");
    EXPECT_TRUE(g.obj("Canvas/Loader/PromoPanel")->activeInHierarchy()) << "measured on the way it is played";
}

void expectWentHomeFromTheLevelUpMenu(const Events& ev) {
    using J = nlohmann::json;
    long menu = findEvent(ev, {{"ev", "flag"}, {"flag", "levelUpIn"}});
    // The search starts at the menu's event, so earlier clicks cannot match. A negative index
    // would become huge as size_t, hence the clamp to 0.
    expectInOrder(
        ev,
        {J{{"ev", "click"}, {"object", "Canvas/LevelUpMenu/LevelUpImage/Home"}, {"arg", "Selection"}},
         J{{"ev", "interstitial"}, {"action", "show"}}, J{{"ev", "click"}, {"object", "AdOverlay/Interstitial/Close"}},
         J{{"ev", "active"}, {"object", "Canvas/Loader/PromoPanel"}, {"value", true}},
         J{{"ev", "click"}, {"object", "Canvas/Loader/PromoPanel/Close"}}, J{{"ev", "scene"}, {"name", "Selection"}},
         J{{"ev", "quit"}}},
        static_cast<size_t>(std::max(menu, 0L)));
}

namespace {
// Under AddressSanitizer the window process runs without leak detection (the
// X11 and GL libraries keep a little to the end).
const char* kPrelude = R"(set -u
game=$1 trace=$2 scene=$3 seconds=$4
shift 4
p=("$@")
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$game" --scene "$scene" --window 960x540 --mute --feed-host "" --seconds "$seconds" --trace "$trace" &
pid=$!
wid=$(timeout 20 xdotool search --sync --name '^Yum Town$' | head -1)
if [ -z "$wid" ]; then kill $pid; echo "no window" >&2; exit 9; fi
# Waits, at most 40 s, until the game has written a line with this text.
seen() {
  for _ in $(seq 400); do grep -qF -- "$1" "$trace" && return 0; sleep 0.1; done
  echo "the game never wrote $1" >&2; kill $pid; exit 8
}
# A child's drag: down, twelve small moves, held a moment, up.
drag() {
  xdotool mousemove --window "$wid" $1 $2; sleep 0.2
  xdotool mousedown 1; sleep 0.2
  for i in 1 2 3 4 5 6 7 8 9 10 11 12; do
    xdotool mousemove --window "$wid" $(( $1 + ($3 - $1) * i / 12 )) $(( $2 + ($4 - $2) * i / 12 )); sleep 0.06
  done
  sleep 0.4; xdotool mouseup 1
}
tap() { xdotool mousemove --window "$wid" $1 $2; sleep 0.2; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; }
home() {
  seen '"flag":"levelUpIn"'; sleep 1.2; tap $1 $2
  seen '"ev":"interstitial","action":"show"'; sleep 1; tap $3 $4
  seen '"object":"Canvas/Loader/PromoPanel","value":true'; sleep 1; tap $5 $6
  seen '"ev":"scene","name":"Selection"'; sleep 0.5
}
sleep 0.5
)";
// Ending on wait makes the game's exit status the script's own, and the trace is read only after
// the game has stopped.
const char* kEnd = R"(
kill -TERM $pid
wait $pid
)";
}  // namespace

ProcessResult playInWindow(const std::string& name, const std::string& scene, int seconds, const std::string& body,
                           const std::vector<std::string>& pixels, Events& trace) {
    std::string script = tempPath(name + "-drive.sh"), traceFile = tempPath(name + "-window.jsonl");
    writeText(script, std::string(kPrelude) + body + kEnd);
    // The outer limit leaves a minute beyond the game's own, so 30 gives 90, for display start-up
    // and the window search.
    std::vector<std::string> args = {std::to_string(seconds + 60),
                                     onPath("xvfb-run"),
                                     "-a",
                                     "-s",
                                     "-screen 0 1280x720x24",
                                     "bash",
                                     script,
                                     YT_EXECUTABLE,
                                     traceFile,
                                     scene,
                                     std::to_string(seconds)};
    // After the script's shift 4 these become p, counted from 0.
    args.insert(args.end(), pixels.begin(), pixels.end());
    ProcessResult r = runProcess(onPath("timeout"), args);
    trace = readTrace(traceFile);
    return r;
}

}  // namespace yt::test
