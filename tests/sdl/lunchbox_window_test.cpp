// The lunchbox level in a real window under Xvfb, played with the real mouse
// (xdotool): each item dragged slowly onto the box when it is ready, then the
// level-up menu's home button, the ad's close and the promotion's close, back
// to the level selection. The drive script waits for the game's own trace
// lines with generous timeouts; what is checked is the trace, in game time.
// Skipped where xvfb-run or xdotool are missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "levels/lunchbox_rules.h"
#include "support/fixture.h"
#include "support/process.h"

namespace yt::test {
namespace {

constexpr int kW = 960, kH = 540;

// Where the things a child touches are, in window pixels (x right, y down),
// from the engine's own mapping at the window's size. The buttons that only
// show later are measured where they show, by playing the level here first.
std::vector<std::string> pixelsOfThingsToTouch() {
    TestGame g("", kW, kH, YT_GAME_CONTENT_DIR);
    g.e().settings().set("feedHost", "");
    g.e().addScene("Persistent");
    g.e().loadSceneNow("Lunchbox");
    std::vector<std::string> out;
    auto add = [&](const std::string& path) {
        Vec2 s = g.screenOf(path);
        out.push_back(std::to_string(std::lround(s.x)));
        out.push_back(std::to_string(std::lround(kH - s.y)));
    };
    auto click = [&](const std::string& path) {
        g.press(g.screenOf(path));
        g.release();
        g.seconds(1);
    };
    g.frames(1);
    for (const char* p : {"Level/Lunchbox", "Level/item1", "Level/item2", "Level/item3"}) add(p);
    g.seconds(2);
    for (int k = 1; k <= 3; ++k) {  // packed at once, each on its turn
        std::string item = "Level/item" + std::to_string(k);
        g.press(g.screenOf(item));
        g.frames(1);
        g.moveTo(g.screenOf("Level/Lunchbox"));
        g.frames(1);
        g.release();
        g.seconds(2.1);
    }
    g.seconds(3);
    add("Canvas/LevelUpMenu/LevelUpImage/Home");
    click("Canvas/LevelUpMenu/LevelUpImage/Home");
    add("AdOverlay/Interstitial/Close");
    click("AdOverlay/Interstitial/Close");
    add("Canvas/Loader/PromoPanel/Close");
    EXPECT_TRUE(g.obj("Canvas/Loader/PromoPanel")->activeInHierarchy()) << "measured on the way it is played";
    return out;
}

// Under AddressSanitizer the window process runs without leak detection, as
// in the other window test (the X11 and GL libraries keep a little to the end).
const char* kDrive = R"(set -u
game=$1 trace=$2
shift 2
read bx by x1 y1 x2 y2 x3 y3 hx hy ax ay px py <<< "$*"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$game" --scene Lunchbox --window 960x540 --mute --feed-host "" --seconds 180 --trace "$trace" &
pid=$!
wid=$(timeout 20 xdotool search --sync --name '^Yum Town$' | head -1)
if [ -z "$wid" ]; then kill $pid; echo "no window" >&2; exit 9; fi
# Waits, at most 40 s, until the game has written a line with this text.
seen() {
  for _ in $(seq 400); do grep -qF -- "$1" "$trace" && return 0; sleep 0.1; done
  echo "the game never wrote $1" >&2; kill $pid; exit 8
}
# A child's drag: down on the item, twelve small moves to the box, held a moment, up.
drag() {
  xdotool mousemove --window "$wid" $1 $2; sleep 0.2
  xdotool mousedown 1; sleep 0.2
  for i in 1 2 3 4 5 6 7 8 9 10 11 12; do
    xdotool mousemove --window "$wid" $(( $1 + ($3 - $1) * i / 12 )) $(( $2 + ($4 - $2) * i / 12 )); sleep 0.06
  done
  sleep 0.4; xdotool mouseup 1
}
tap() { xdotool mousemove --window "$wid" $1 $2; sleep 0.2; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; }
sleep 0.5
seen '"object":"Level/item1","flag":"b1"'; sleep 0.3; drag $x1 $y1 $bx $by
seen '"object":"Level/item2","flag":"b1"'; sleep 0.3; drag $x2 $y2 $bx $by
seen '"object":"Level/item3","flag":"b1"'; sleep 0.3; drag $x3 $y3 $bx $by
seen '"flag":"levelUpIn"'; sleep 1.2; tap $hx $hy
seen '"ev":"interstitial","action":"show"'; sleep 1; tap $ax $ay
seen '"object":"Canvas/Loader/PromoPanel","value":true'; sleep 1; tap $px $py
seen '"ev":"scene","name":"Selection"'; sleep 0.5
kill -TERM $pid
wait $pid
)";

TEST(LunchboxWindow, PlayedWithTheRealMouseToTheLevelUpMenuAndHomeToTheSelection) {
    for (const char* tool : {"xvfb-run", "xdotool", "timeout"})
        if (onPath(tool).empty()) GTEST_SKIP() << tool << " is not installed";
    std::vector<std::string> pixels = pixelsOfThingsToTouch();
    ASSERT_EQ(pixels.size(), 14u);
    std::string script = tempPath("lunchbox-drive.sh"), trace = tempPath("lunchbox-window.jsonl");
    writeText(script, kDrive);
    std::vector<std::string> args = {"240", onPath("xvfb-run"), "-a", "-s", "-screen 0 1280x720x24",
                                     "bash", script, YT_EXECUTABLE, trace};
    args.insert(args.end(), pixels.begin(), pixels.end());
    ProcessResult r = runProcess(onPath("timeout"), args);
    ASSERT_EQ(r.exitCode, 0) << r.err;

    Events ev = readTrace(trace);
    // Frames take what they take in a window (at most 1/15 s of game time
    // each): every step within a few frames of its time.
    expectLunchboxPlayed(ev, Timing{0.2});
    using J = nlohmann::json;
    long menu = findEvent(ev, {{"ev", "flag"}, {"flag", "levelUpIn"}});
    expectInOrder(ev,
                  {J{{"ev", "click"}, {"object", "Canvas/LevelUpMenu/LevelUpImage/Home"}, {"arg", "Selection"}},
                   J{{"ev", "interstitial"}, {"action", "show"}},
                   J{{"ev", "click"}, {"object", "AdOverlay/Interstitial/Close"}},
                   J{{"ev", "active"}, {"object", "Canvas/Loader/PromoPanel"}, {"value", true}},
                   J{{"ev", "click"}, {"object", "Canvas/Loader/PromoPanel/Close"}},
                   J{{"ev", "scene"}, {"name", "Selection"}},
                   J{{"ev", "quit"}}},
                  static_cast<size_t>(std::max(menu, 0L)));
}

}  // namespace
}  // namespace yt::test
