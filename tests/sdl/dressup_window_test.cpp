// The dress-up level in a real window under Xvfb, played with the real mouse
// (xdotool): each category opened, a choice pressed and carried onto the
// child, then the tick and home, back to the level selection. The drive
// script waits for the game's own trace lines; what is checked is the trace.
// Skipped where xvfb-run or xdotool are missing.
#include <gtest/gtest.h>

#include <cmath>

#include "levels/dressup_rules.h"
#include "support/fixture.h"
#include "support/process.h"

namespace yt::test {
namespace {

constexpr int kW = 960, kH = 540;

// Window pixels (x right, y down) of what the child touches, from the engine's
// own mapping at the window's size: for each category its button, its second
// choice and its drop area; then the tick and home.
std::vector<std::string> pixelsOfThingsToTouch() {
    TestGame g("", kW, kH, YT_GAME_CONTENT_DIR);
    g.e().settings().set("feedHost", "");
    g.e().addScene("Persistent");
    g.e().loadSceneNow("DressUp");
    g.frames(1);
    std::vector<std::string> out;
    auto add = [&](const std::string& path) {
        Vec2 s = g.screenOf(path);
        out.push_back(std::to_string(std::lround(s.x)));
        out.push_back(std::to_string(std::lround(kH - s.y)));
    };
    static const char* areas[] = {"Level/HatArea", "Level/BagArea", "Level/NecklaceArea", "Level/GlassesArea"};
    for (int k = 0; k < 4; ++k) {
        add("Canvas/GridBtns/" + std::to_string(k));
        add("Canvas/Grid" + std::to_string(k) + "/Content/1");
        add(areas[k]);
    }
    add("Canvas/Tick");
    add("Canvas/Home");
    return out;
}

const char* kDrive = R"(set -u
game=$1 trace=$2
shift 2
read -a p <<< "$*"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$game" --scene DressUp --window 960x540 --mute --feed-host "" --seconds 180 --trace "$trace" &
pid=$!
wid=$(timeout 20 xdotool search --sync --name '^Yum Town$' | head -1)
if [ -z "$wid" ]; then kill $pid; echo "no window" >&2; exit 9; fi
seen() {
  for _ in $(seq 400); do grep -qF -- "$1" "$trace" && return 0; sleep 0.1; done
  echo "the game never wrote $1" >&2; kill $pid; exit 8
}
drag() {
  xdotool mousemove --window "$wid" $1 $2; sleep 0.2
  xdotool mousedown 1; sleep 0.2
  for i in 1 2 3 4 5 6 7 8 9 10 11 12; do
    xdotool mousemove --window "$wid" $(( $1 + ($3 - $1) * i / 12 )) $(( $2 + ($4 - $2) * i / 12 )); sleep 0.06
  done
  sleep 0.4; xdotool mouseup 1
}
tap() { xdotool mousemove --window "$wid" $1 $2; sleep 0.2; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; }
seen '"object":"Canvas/GridBtns","flag":"b1"'; sleep 1.3
for k in 0 1 2 3; do
  b=$((k * 6))
  tap ${p[b]} ${p[b+1]}
  seen "\"object\":\"Canvas/Grid$k\",\"value\":true"; sleep 0.3
  drag ${p[b+2]} ${p[b+3]} ${p[b+4]} ${p[b+5]}
  seen "\"tag\":\"dummy$((k + 1))\""; sleep 0.5
done
tap ${p[24]} ${p[25]}
seen '"object":"Canvas/Tick","value":false'; sleep 0.5
tap ${p[26]} ${p[27]}
seen '"ev":"scene","name":"Selection"'; sleep 0.5
kill -TERM $pid
wait $pid
)";

TEST(DressUpWindow, DressedWithTheRealMouseAndHomeToTheSelection) {
    for (const char* tool : {"xvfb-run", "xdotool", "timeout"})
        if (onPath(tool).empty()) GTEST_SKIP() << tool << " is not installed";
    std::vector<std::string> pixels = pixelsOfThingsToTouch();
    ASSERT_EQ(pixels.size(), 28u);
    std::string script = tempPath("dressup-drive.sh"), trace = tempPath("dressup-window.jsonl");
    writeText(script, kDrive);
    std::vector<std::string> args = {"240", onPath("xvfb-run"), "-a", "-s", "-screen 0 1280x720x24",
                                     "bash", script, YT_EXECUTABLE, trace};
    args.insert(args.end(), pixels.begin(), pixels.end());
    ProcessResult r = runProcess(onPath("timeout"), args);
    ASSERT_EQ(r.exitCode, 0) << r.err;

    Events ev = readTrace(trace);
    EXPECT_EQ(expectDressUpRules(ev), 4u) << "each category worn once";
    for (const DressCategory& c : kDressCategories)
        EXPECT_GE(findEvent(ev, {{"ev", "active"}, {"object", c.worn}, {"value", true}}), 0) << c.worn;
    using J = nlohmann::json;
    expectInOrder(ev, {J{{"ev", "click"}, {"object", "Canvas/Tick"}},
                       J{{"ev", "click"}, {"object", "Canvas/Home"}},
                       J{{"ev", "banner"}, {"action", "hide"}},
                       J{{"ev", "scene"}, {"name", "Selection"}}});
}

}  // namespace
}  // namespace yt::test
