// The supermarket in a real window under Xvfb, played with the real mouse
// (xdotool): each grocery dragged into the trolley when the bubble asks for
// it, the card machine to the checkout where the hand points, the checkout
// button pressed three times, then the level-up menu's home button, the ad's
// close and the promotion's close, back to the level selection. The drive
// script waits for the game's own trace lines; what is checked is the trace,
// in game time. Skipped where xvfb-run or xdotool are missing.
#include <gtest/gtest.h>

#include "levels/supermarket_rules.h"
#include "support/window_play.h"

namespace yt::test {
namespace {

// Window pixels (x right, y down) of what the child touches, from the
// engine's own mapping at the window's size; the level-up menu's and the
// promotion's buttons measured where they show, by playing the level here.
std::vector<std::string> pixelsOfThingsToTouch() {
    GameScene g("Supermarket", kWindowW, kWindowH);
    std::vector<std::string> out;
    auto add = [&](const std::string& path) { addWindowPixel(out, g, path); };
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
    addTheWayHome(out, g);
    return out;
}

const char* kDrive =
    R"(names=(milk bread apples eggs cheese carrots bananas juice cereal tomatoes yoghurt fish pasta cookies)
tx=${p[28]} ty=${p[29]} mx=${p[30]} my=${p[31]} bx=${p[32]} by=${p[33]}
cx=${p[34]} cy=${p[35]} hx=${p[36]} hy=${p[37]} ax=${p[38]} ay=${p[39]} px=${p[40]} py=${p[41]}
seen '"object":"Groceries/milk","flag":"item1"'
for k in $(seq 0 13); do
  [ $k -gt 0 ] && seen "\"object\":\"Groceries/${names[$k]}\",\"enabled\":true"
  sleep 0.3; drag ${p[$((2 * k))]} ${p[$((2 * k + 1))]} $tx $ty
done
seen '"object":"cardMachine","flag":"card1"'; sleep 1; drag $cx $cy $mx $my
seen '"object":"card2","value":true'
for n in 1 2 3; do sleep 1.9; tap $bx $by; done
home $hx $hy $ax $ay $px $py
)";

TEST(SupermarketWindow, PlayedWithTheRealMouseToTheLevelUpMenuAndHomeToTheSelection) {
    if (std::string tool = missingWindowTool(); !tool.empty()) GTEST_SKIP() << tool << " is not installed";
    std::vector<std::string> pixels = pixelsOfThingsToTouch();
    ASSERT_EQ(pixels.size(), 42u);
    Events ev;
    ProcessResult r = playInWindow("supermarket", "Supermarket", 240, kDrive, pixels, ev);
    ASSERT_EQ(r.exitCode, 0) << r.err;

    // Frames take what they take in a window (at most 1/15 s of game time
    // each): every step within a few frames of its time.
    expectSupermarketPlayed(ev, Timing{0.2});
    expectWentHomeFromTheLevelUpMenu(ev);
}

}  // namespace
}  // namespace yt::test
