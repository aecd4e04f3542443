// Every button a child presses in a level takes presses a fingertip wide
// (1.6 world units) in its thinnest direction, whatever the size of its
// picture: a press 0.75 units either side of its centre reaches it. The
// strip of more games, the ads and the loader's panels are the grown-ups'.
#include <gtest/gtest.h>

#include <functional>

#include "platform/display.h"
#include "platform/ui.h"
#include "support/fixture.h"

namespace yt::test {
namespace {

// Lists a level's reachable child-facing buttons once, then opens the level afresh for each button
// and each side and checks which control an off-centre press selects. setUp runs on a new
// GameScene each time, so it must bring out the same buttons every time. Buttons pass from the
// listing scene to the pressing scenes as paths.
struct Screen {
    const char* scene;
    std::function<void(GameScene&)> setUp;  // brings the buttons out
};
void PrintTo(const Screen& s, std::ostream* os) { *os << s.scene; }

std::vector<std::string> childButtons(GameScene& g) {
    std::vector<std::string> out;
    g.e().forEachObject(
        [&](SceneObject& o) {
            const std::string& p = o.path();
            Ref<Button> b = o.button();
            if (!o.isUI() || !b || !b->reachable() || !o.activeInHierarchy()) return;
            // Matched anywhere in the path, so buttons nested under one of these are left out too,
            // as is a level button whose own name contains one of the words.
            for (const char* grownUps : {"MoreGames", "AdOverlay", "Loader", "LevelUp", "Exit"})
                if (p.find(grownUps) != std::string::npos) return;
            Vec2 lo, hi, vlo, vhi;
            o.canvasBox(lo, hi);
            Vec2 c{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
            // Each scroll view above the button must contain its centre. A button cut by the
            // view's edge still counts while its centre is inside or on the border.
            for (SceneObject* v = o.parent().get(); v; v = v->parent().get())
                if (v->get<ScrollView>()) {
                    v->canvasBox(vlo, vhi);
                    if (c.x < vlo.x || c.x > vhi.x || c.y < vlo.y || c.y > vhi.y) return;  // scrolled out of sight
                }
            out.push_back(p);
        },
        false);
    return out;
}

class ButtonSize : public ::testing::TestWithParam<Screen> {};

TEST_P(ButtonSize, APressAFingertipFromTheCentreReachesIt) {
    const Screen& s = GetParam();
    std::vector<std::string> buttons;
    {
        GameScene g(s.scene);
        s.setUp(g);
        buttons = childButtons(g);
    }
    // Without this, a setUp that brings out nothing would pass with the loop below never run.
    ASSERT_FALSE(buttons.empty());
    for (const std::string& path : buttons)
        for (int side : {-1, 1}) {
            GameScene g(s.scene);
            s.setUp(g);
            Vec2 lo, hi;
            g.obj(path)->canvasBox(lo, hi);
            // A box 3 wide and 1 high is flat and is pressed above and below; a square one is
            // pressed left and right.
            bool flat = hi.y - lo.y < hi.x - lo.x;  // the thin direction
            // Screen pixels in one world unit, measured upwards and used for both directions. At
            // 100 pixels a unit the press moves 75 pixels, which misses a picture 1 unit high
            // (half is 50) but must still reach its button.
            float unitPx = g.e().worldToScreen({0, 1, 0}).y - g.e().worldToScreen({0, 0, 0}).y;
            Vec2 at = g.screenOf(path);
            (flat ? at.y : at.x) += side * 0.75f * unitPx;
            // A control left selected by setUp, which may itself click, could otherwise satisfy
            // the check after a press that missed.
            g.press(g.screenOf("Canvas"));  // nothing selected before
            g.frames(1);
            g.release();
            g.frames(1);
            g.press(at);
            g.frames(1);
            // Read while the press is still held, so nothing the release sets off can change the
            // answer.
            Ref<Button> pressed = g.e().selectedControl();
            EXPECT_EQ(pressed ? pressed->self()->path() : "", path) << s.scene << " side " << side;
            g.release();
        }
}

void wait(GameScene& g) { g.seconds(4); }

INSTANTIATE_TEST_SUITE_P(Levels, ButtonSize,
                         ::testing::Values(Screen{"Supermarket",
                                                  [](GameScene& g) {
                                                      wait(g);
                                                      g.obj("Canvas/dummyButton")->button()->interactable =
                                                          true;  // as once the card has paid
                                                  }},
                                           Screen{"Nuggets",
                                                  [](GameScene& g) {
                                                      wait(g);
                                                      g.obj("Canvas/washButton")->show();
                                                  }},
                                           Screen{"DressUp",
                                                  [](GameScene& g) {
                                                      wait(g);
                                                      g.click("Canvas/GridBtns/0");
                                                      // Gives the click two frames to take effect before
                                                      // buttons are listed or pressed.
                                                      g.frames(2);
                                                  }}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace yt::test
