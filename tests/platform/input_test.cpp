// Pointer input: which object a press reaches, drags every frame, releases
// wherever the pointer is, UI above the world; screen-to-world conversion.
#include <gtest/gtest.h>

#include "support/case_name.h"
#include "support/fixture.h"

namespace yt::test {
namespace {

Vec2 worldPoint(TestGame& g, float x, float y) { return g.e().worldToScreen({x, y, 0}); }

TEST(Camera, ScreenToWorldUsesHalfTheVisibleHeight) {
    TestGame g("Drag");  // orthographic size 5 at 1920x1080: 108 pixels a unit
    g.frames(1);
    Vec3 c = g.e().screenToWorld({960, 540, 0});
    EXPECT_FLOAT_EQ(c.x, 0);
    EXPECT_FLOAT_EQ(c.y, 0);
    EXPECT_FLOAT_EQ(c.z, -10) << "depth 0 is the camera's own plane";
    Vec3 top = g.e().screenToWorld({960, 1080, 100});
    EXPECT_FLOAT_EQ(top.y, 5);
    EXPECT_FLOAT_EQ(top.z, 90);
    Vec3 corner = g.e().screenToWorld({0, 0, 0});
    EXPECT_NEAR(corner.x, -960.0f / 108, 1e-4);
    EXPECT_NEAR(corner.y, -5, 1e-5);
    g.obj("Main Camera")->setPosition({2, 1, -10});
    Vec2 s = g.e().worldToScreen({2, 1, 0});
    EXPECT_FLOAT_EQ(s.x, 960);
    EXPECT_FLOAT_EQ(s.y, 540);
}

struct PickCase {
    const char* what;
    float x, y;
    const char* expected;  // label of the probe pressed, "" for none
};
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.what; }

class Picking : public ::testing::TestWithParam<PickCase> {};

TEST_P(Picking, PressReachesTheTopMostEnabledTrigger) {
    TestGame g("Drag");
    g.frames(1);
    const PickCase& c = GetParam();
    g.press(worldPoint(g, c.x, c.y));
    g.frames(1);
    g.release();
    g.frames(1);
    std::string pressed;
    for (auto& s : journal())
        if (s.rfind("press ", 0) == 0) pressed = s.substr(6);
    EXPECT_EQ(pressed, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Picking,
                         ::testing::Values(PickCase{"only the item", -3, 0, "item"},
                                           PickCase{"higher draw order wins", 0.2f, 3, "high"},
                                           PickCase{"only the lower one here", -0.8f, 3, "low"},
                                           PickCase{"tie: later in the scene wins", 0.1f, -3, "tie2"},
                                           PickCase{"switched-off trigger", -6, 3, ""},
                                           PickCase{"empty space", 8, -4, ""},
                                           PickCase{"UI panel blocks the world below it", 5.5f, 3.0f, ""}),
                         CaseName());

TEST(Pointer, DragEveryFrameWhileHeldAndReleaseWherever) {
    TestGame g("Drag");
    g.frames(1);
    g.press(worldPoint(g, -3, 0));
    g.frames(1);
    EXPECT_EQ(journalCount("press item"), 1u);
    EXPECT_EQ(journalCount("drag item"), 0u) << "no drag in the frame of the press";
    g.frames(5);  // pointer still: drags anyway
    EXPECT_EQ(journalCount("drag item"), 5u);
    g.moveTo(worldPoint(g, 8, 4));  // far away from the item
    g.frames(1);
    g.release();
    g.frames(3);
    EXPECT_EQ(journalCount("release item"), 1u);
    EXPECT_EQ(journalCount("drag item"), 6u);
    EXPECT_TRUE(g.e().input().releasedThisFrame() == false);
    auto press = g.eventsOf("press");
    auto release = g.eventsOf("release");
    ASSERT_EQ(press.size(), 1u);
    ASSERT_EQ(release.size(), 1u);
    EXPECT_EQ(release[0]["object"], "Item");
}

TEST(Pointer, ReleasedThisFrameAndBackKeyLastOneFrame) {
    TestGame g("Drag");
    g.frames(1);
    g.press({10, 10});
    g.frames(1);
    EXPECT_TRUE(g.e().input().pointerHeld());
    g.release();
    g.e().input().keyDown(Key::Back);
    g.frames(1);
    EXPECT_TRUE(g.e().input().releasedThisFrame());
    EXPECT_TRUE(g.e().input().backPressedThisFrame());
    g.frames(1);
    EXPECT_FALSE(g.e().input().releasedThisFrame());
    EXPECT_FALSE(g.e().input().backPressedThisFrame());
}

TEST(Pointer, ButtonClickRunsItsBindingAndBecomesTheSelectedControl) {
    TestGame g("Drag");
    g.frames(1);
    Vec2 go = g.screenOf("Canvas/Panel/Go");
    EXPECT_NEAR(go.x, 960 + 600, 0.01);
    EXPECT_NEAR(go.y, 540 + 324, 0.01);
    g.press(go);
    g.frames(1);
    EXPECT_FALSE(journalHas("mark low go")) << "a click happens on release";
    g.release();
    g.frames(1);
    EXPECT_TRUE(journalHas("mark low go"));
    ASSERT_TRUE(g.e().selectedControl());
    EXPECT_EQ(g.e().selectedControl()->object()->name(), "Go");
    auto clicks = g.eventsOf("click");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0]["method"], "Mark");
    EXPECT_EQ(clicks[0]["arg"], "go");
    // Released off the button: no click.
    g.press(go);
    g.frames(1);
    g.moveTo({5, 5});
    g.release();
    g.frames(1);
    EXPECT_EQ(journalCount("mark low go"), 1u);
    // Not interactable: no click.
    g.obj("Canvas/Panel/Go")->button()->interactable = false;
    g.press(go);
    g.release();
    g.frames(1);
    EXPECT_EQ(journalCount("mark low go"), 1u);
}

TEST(Pointer, AnchoredUIFollowsTheScreenShape) {
    TestGame wide("Drag", 2400, 1080);
    wide.frames(1);
    Vec2 c = wide.screenOf("Canvas/Corner");
    // Anchored bottom right, 10 units in and up, 100 units big, at a scale of 1.
    EXPECT_NEAR(c.x, 2400 - 10 - 50, 0.01);
    EXPECT_NEAR(c.y, 10 + 50, 0.01);
    wide.e().setScreenSize(1280, 720);
    Vec2 d = wide.screenOf("Canvas/Corner");
    float s = 720.0f / 1080;
    EXPECT_NEAR(d.x, 1280 - (10 + 50) * s, 0.01);
    EXPECT_NEAR(d.y, (10 + 50) * s, 0.01);
}

// Buttons bound on press and while held (tests/content/scenes/Buttons.json):
// a press binding runs at pointer down with the button already the selected
// control, so what it shows can be dragged in the same touch; a hold binding
// runs every frame from the press on while the pointer stays on the button.
TEST(Pointer, PressBindingRunsAtPointerDownWithTheButtonSelected) {
    TestGame g("Buttons");
    g.frames(1);
    g.press(g.screenOf("Canvas/List/Content/7"));
    g.frames(1);
    EXPECT_EQ(journalCount("mark p pick"), 1u) << "in the frame of the press";
    ASSERT_TRUE(g.e().selectedControl());
    EXPECT_EQ(g.e().selectedControl()->object()->name(), "7");
    auto presses = g.eventsOf("buttonPress");
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0]["object"], "Canvas/List/Content/7");
    EXPECT_EQ(presses[0]["method"], "Mark");
    g.frames(3);
    g.release();
    g.frames(1);
    EXPECT_EQ(journalCount("mark p pick"), 1u) << "once a press, not again on release";
    EXPECT_TRUE(g.eventsOf("click").empty()) << "a button bound only on press does not click";

    // Bound on both: one at the press, the other at the release on it.
    g.press(g.screenOf("Canvas/Both"));
    g.frames(1);
    EXPECT_EQ(journalCount("mark p down"), 1u);
    EXPECT_EQ(journalCount("mark p click"), 0u);
    g.release();
    g.frames(1);
    EXPECT_EQ(journalCount("mark p down"), 1u);
    EXPECT_EQ(journalCount("mark p click"), 1u);
    EXPECT_EQ(g.eventsOf("click").size(), 1u);
}

TEST(Pointer, HoldBindingStepsEveryFrameWhileThePointerStaysOnTheButton) {
    TestGame g("Buttons");
    g.frames(1);
    Vec2 step = g.screenOf("Canvas/Step");
    g.press(step);
    g.frames(1);
    EXPECT_EQ(journalCount("mark p step"), 1u) << "the press's own frame steps";
    g.frames(4);
    EXPECT_EQ(journalCount("mark p step"), 5u);
    g.moveTo({step.x + 200, step.y});
    g.frames(3);
    EXPECT_EQ(journalCount("mark p step"), 5u) << "slid off: no steps";
    g.moveTo(step);
    g.frames(2);
    EXPECT_EQ(journalCount("mark p step"), 7u) << "back on it: steps again";
    g.obj("Canvas/Step")->hide();
    g.frames(2);
    EXPECT_EQ(journalCount("mark p step"), 7u) << "hidden while held: no steps";
    g.obj("Canvas/Step")->show();
    g.release();
    g.frames(2);
    EXPECT_EQ(journalCount("mark p step"), 7u) << "released: no steps";
    EXPECT_EQ(g.eventsOf("buttonHold").size(), 7u);
    EXPECT_TRUE(g.eventsOf("click").empty());
}

TEST(Pointer, AButtonScaledToNothingCatchesNoPressNotEvenAtItsCentre) {
    TestGame g("Buttons");
    g.frames(1);
    Vec2 centre = g.screenOf("Canvas/Both");
    g.obj("Canvas/Both")->setLocalScale({0, 0, 1});
    g.click("Canvas/Both");
    EXPECT_EQ(journalCount("mark p down"), 0u);
    EXPECT_TRUE(g.eventsOf("click").empty());
    g.obj("Canvas/Both")->setLocalScale({1, 1, 1});
    g.press(centre);
    g.frames(1);
    EXPECT_EQ(journalCount("mark p down"), 1u);
    g.release();
    g.frames(1);
}

// A press on a choice inside a scroll view can also drag the list; once the
// list is hidden (the choice closed it) the drag no longer scrolls it.
TEST(Pointer, AHiddenListDoesNotFollowTheDragThatBeganOnIt) {
    TestGame g("Buttons");
    g.frames(1);
    Ref<ScrollView> list = g.obj("Canvas/List")->get<ScrollView>();
    Vec2 at = g.screenOf("Canvas/List/Content/7");
    g.press(at);
    g.frames(1);
    g.moveTo({at.x, at.y + 100});
    g.frames(1);
    float scrolled = list->verticalPosition();
    EXPECT_LT(scrolled, 1.0f) << "shown: the drag scrolls it";
    g.obj("Canvas/List")->hide();
    g.moveTo({at.x, at.y + 300});
    g.frames(2);
    EXPECT_EQ(list->verticalPosition(), scrolled);
    g.release();
    g.frames(1);
}

// Two small buttons side by side, their fingertip-wide boxes overlapping: a
// press in the gap goes to the nearer one, whichever side it is on.
TEST(Pointer, APressBetweenTwoSmallButtonsGoesToTheNearer) {
    struct Case {
        float along;  // from Left's centre (0) to Right's (1)
        const char* reaches;
    };
    for (Case c : {Case{0.4f, "mark p left"}, Case{0.6f, "mark p right"}, Case{0.1f, "mark p left"},
                   Case{0.9f, "mark p right"}}) {
        TestGame g("SmallButtons");
        g.frames(1);
        Vec2 l = g.screenOf("Canvas/Left"), r = g.screenOf("Canvas/Right");
        g.press({l.x + (r.x - l.x) * c.along, l.y});
        g.frames(1);
        g.release();
        g.frames(1);
        EXPECT_EQ(journalCount("mark p left") + journalCount("mark p right"), 1u) << c.along;
        EXPECT_TRUE(journalHas(c.reaches)) << c.along << " should reach " << c.reaches;
    }
}

}  // namespace
}  // namespace yt::test
