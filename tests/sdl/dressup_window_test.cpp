// The dress-up level in a real window under Xvfb, played with the real mouse
// (xdotool): each category opened, a choice pressed and carried onto the
// child, then the tick and home, back to the level selection. The drive
// script waits for the game's own trace lines; what is checked is the trace.
// Skipped where xvfb-run or xdotool are missing.
#include <gtest/gtest.h>

#include <cmath>

#include "levels/dressup_rules.h"
#include "support/window_play.h"

namespace yt::test {
namespace {

// Window pixels (x right, y down) of what the child touches, from the engine's
// own mapping at the window's size: for each category its button, its second
// choice and its drop area; then the tick and home.
std::vector<std::string> pixelsOfThingsToTouch() {
    GameScene g("DressUp", kWindowW, kWindowH);
    g.frames(1);
    std::vector<std::string> out;
    auto add = [&](const std::string& path) { addWindowPixel(out, g, path); };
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

const char* kDrive = R"(seen '"object":"Canvas/GridBtns","flag":"b1"'; sleep 1.3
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
)";

TEST(DressUpWindow, DressedWithTheRealMouseAndHomeToTheSelection) {
    if (std::string tool = missingWindowTool(); !tool.empty()) GTEST_SKIP() << tool << " is not installed";
    std::vector<std::string> pixels = pixelsOfThingsToTouch();
    ASSERT_EQ(pixels.size(), 28u);
    Events ev;
    ProcessResult r = playInWindow("dressup", "DressUp", 180, kDrive, pixels, ev);
    ASSERT_EQ(r.exitCode, 0) << r.err;

    EXPECT_EQ(expectDressUpRules(ev), 4u) << "each category worn once";
    for (const DressCategory& c : kDressCategories)
        EXPECT_GE(findEvent(ev, {{"ev", "active"}, {"object", c.worn}, {"value", true}}), 0) << c.worn;
    using J = nlohmann::json;
    expectInOrder(ev, {J{{"ev", "click"}, {"object", "Canvas/Tick"}}, J{{"ev", "click"}, {"object", "Canvas/Home"}},
                       J{{"ev", "banner"}, {"action", "hide"}}, J{{"ev", "scene"}, {"name", "Selection"}}});
}

}  // namespace
}  // namespace yt::test
