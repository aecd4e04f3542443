// The lunchbox level in a real window under Xvfb, played with the real mouse
// (xdotool): each item dragged slowly onto the box when it is ready, then the
// level-up menu's home button, the ad's close and the promotion's close, back
// to the level selection. The drive script waits for the game's own trace
// lines with generous timeouts; what is checked is the trace, in game time.
// Skipped where xvfb-run or xdotool are missing.
#include <gtest/gtest.h>

#include "levels/lunchbox_rules.h"
#include "support/window_play.h"

namespace yt::test {
namespace {

// Where the things a child touches are, in window pixels, from the engine's
// own mapping at the window's size. The buttons that only show later are
// measured where they show, by playing the level here first.
std::vector<std::string> pixelsOfThingsToTouch() {
    GameScene g("Lunchbox", kWindowW, kWindowH);
    std::vector<std::string> out;
    auto add = [&](const std::string& path) { addWindowPixel(out, g, path); };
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
    addTheWayHome(out, g);
    return out;
}

const char* kDrive = R"(read bx by x1 y1 x2 y2 x3 y3 hx hy ax ay px py <<< "${p[*]}"
seen '"object":"Level/item1","flag":"b1"'; sleep 0.3; drag $x1 $y1 $bx $by
seen '"object":"Level/item2","flag":"b1"'; sleep 0.3; drag $x2 $y2 $bx $by
seen '"object":"Level/item3","flag":"b1"'; sleep 0.3; drag $x3 $y3 $bx $by
home $hx $hy $ax $ay $px $py
)";

TEST(LunchboxWindow, PlayedWithTheRealMouseToTheLevelUpMenuAndHomeToTheSelection) {
    if (std::string tool = missingWindowTool(); !tool.empty()) GTEST_SKIP() << tool << " is not installed";
    std::vector<std::string> pixels = pixelsOfThingsToTouch();
    ASSERT_EQ(pixels.size(), 14u);
    Events ev;
    ProcessResult r = playInWindow("lunchbox", "Lunchbox", 180, kDrive, pixels, ev);
    ASSERT_EQ(r.exitCode, 0) << r.err;

    // Frames take what they take in a window (at most 1/15 s of game time
    // each): every step within a few frames of its time.
    expectLunchboxPlayed(ev, Timing{0.2});
    expectWentHomeFromTheLevelUpMenu(ev);
}

}  // namespace
}  // namespace yt::test
