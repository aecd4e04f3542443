// The supermarket in a real window under Xvfb, played with the real mouse
// (xdotool): each grocery dragged into the trolley when the bubble asks for
// it, the card machine to the checkout where the hand points, the checkout
// button pressed three times, then the level-up menu's home button, the ad's
// close and the promotion's close, back to the level selection. The drive
// script waits for the game's own trace lines; what is checked is the trace,
// in game time. Skipped where xvfb-run or xdotool are missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "levels/supermarket_rules.h"
#include "support/fixture.h"
#include "support/process.h"

namespace yt::test {
namespace {

constexpr int kW = 960, kH = 540;

// Window pixels (x right, y down) of what the child touches, from the
// engine's own mapping at the window's size; the level-up menu's and the
// promotion's buttons measured where they show, by playing the level here.
std::vector<std::string> pixelsOfThingsToTouch() {
    GameScene g("Supermarket", kW, kH);
    std::vector<std::string> out;
    auto add = [&](const std::string& path) {
        Vec2 s = g.screenOf(path);
        out.push_back(std::to_string(std::lround(s.x)));
        out.push_back(std::to_string(std::lround(kH - s.y)));
    };
    auto tap = [&](const std::string& path) {
        g.press(g.screenOf(path));
        g.frames(1);
        g.release();
        g.seconds(2);
    };
    g.frames(1);
    g.seconds(2);  // mother has arrived with her trolley
    for (size_t k = 0; k < 14; ++k) add(grocery(k));
    add("Mommy/Trolley");
    add("dummyPos");
    add("Canvas/dummyButton");
    for (size_t k = 0; k < 14; ++k) {
        g.press(g.screenOf(grocery(k)));
        g.frames(1);
        g.moveTo(g.screenOf("Mommy/Trolley"));
        g.frames(1);
        g.release();
        g.seconds(1.1);
    }
    g.seconds(4);
    add("cardMachine");  // where it pops up
    g.press(g.screenOf("cardMachine"));
    g.frames(1);
    g.moveTo(g.screenOf("dummyPos"));
    g.frames(1);
    g.release();
    for (int n = 0; n < 3; ++n) tap("Canvas/dummyButton");
    g.seconds(3);
    add("Canvas/LevelUpMenu/LevelUpImage/Home");
    tap("Canvas/LevelUpMenu/LevelUpImage/Home");
    add("AdOverlay/Interstitial/Close");
    tap("AdOverlay/Interstitial/Close");
    add("Canvas/Loader/PromoPanel/Close");
    EXPECT_TRUE(g.obj("Canvas/Loader/PromoPanel")->activeInHierarchy()) << "measured on the way it is played";
    return out;
}

const char* kDrive = R"(set -u
game=$1 trace=$2
shift 2
p=("$@")
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$game" --scene Supermarket --window 960x540 --mute --feed-host "" --seconds 300 --trace "$trace" &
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
    xdotool mousemove --window "$wid" $(( $1 + ($3 - $1) * i / 12 )) $(( $2 + ($4 - $2) * i / 12 )); sleep 0.05
  done
  sleep 0.3; xdotool mouseup 1
}
tap() { xdotool mousemove --window "$wid" $1 $2; sleep 0.2; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; }
names=(milk bread apples eggs cheese carrots bananas juice cereal tomatoes yoghurt fish pasta cookies)
tx=${p[28]} ty=${p[29]} mx=${p[30]} my=${p[31]} bx=${p[32]} by=${p[33]}
cx=${p[34]} cy=${p[35]} hx=${p[36]} hy=${p[37]} ax=${p[38]} ay=${p[39]} px=${p[40]} py=${p[41]}
sleep 0.5
seen '"object":"Groceries/milk","flag":"item1"'
for k in $(seq 0 13); do
  [ $k -gt 0 ] && seen "\"object\":\"Groceries/${names[$k]}\",\"enabled\":true"
  sleep 0.3; drag ${p[$((2 * k))]} ${p[$((2 * k + 1))]} $tx $ty
done
seen '"object":"cardMachine","flag":"card1"'; sleep 1; drag $cx $cy $mx $my
seen '"object":"card2","value":true'
for n in 1 2 3; do sleep 1.9; tap $bx $by; done
seen '"flag":"levelUpIn"'; sleep 1.2; tap $hx $hy
seen '"ev":"interstitial","action":"show"'; sleep 1; tap $ax $ay
seen '"object":"Canvas/Loader/PromoPanel","value":true'; sleep 1; tap $px $py
seen '"ev":"scene","name":"Selection"'; sleep 0.5
kill -TERM $pid
wait $pid
)";

TEST(SupermarketWindow, PlayedWithTheRealMouseToTheLevelUpMenuAndHomeToTheSelection) {
    for (const char* tool : {"xvfb-run", "xdotool", "timeout"})
        if (onPath(tool).empty()) GTEST_SKIP() << tool << " is not installed";
    std::vector<std::string> pixels = pixelsOfThingsToTouch();
    ASSERT_EQ(pixels.size(), 42u);
    std::string script = tempPath("supermarket-drive.sh"), trace = tempPath("supermarket-window.jsonl");
    writeText(script, kDrive);
    std::vector<std::string> args = {"280", onPath("xvfb-run"), "-a", "-s", "-screen 0 1280x720x24",
                                     "bash", script, YT_EXECUTABLE, trace};
    args.insert(args.end(), pixels.begin(), pixels.end());
    ProcessResult r = runProcess(onPath("timeout"), args);
    ASSERT_EQ(r.exitCode, 0) << r.err;

    Events ev = readTrace(trace);
    // Frames take what they take in a window (at most 1/15 s of game time
    // each): every step within a few frames of its time.
    expectSupermarketPlayed(ev, Timing{0.2});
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
