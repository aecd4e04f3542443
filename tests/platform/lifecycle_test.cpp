// Creation, start-up and frame calls across a scene file, hidden objects and
// switched-off components.
#include <gtest/gtest.h>

#include "support/fixture.h"

namespace yt::test {
namespace {

// Adds a probe labelled "late" to its own object when pressed.
class AddsOnPress : public Component {
public:
    void onPress() override { self()->add<Probe>()->label = "late"; }
};

// Destroys `victim` from its frame call on the frame numbered `at`.
class DestroysInAFrame : public Component {
public:
    ObjectRef victim;
    int64_t at = 0;
    void onFrame(float) override {
        if (Engine::current()->frameCount() == at) victim->destroy();
    }
};

TEST(Lifecycle, EveryCreationComesBeforeAnyStartUpInFileOrder) {
    TestGame g("Basic");
    // Hidden B and C are absent, but D is here: its component is switched off, not its object, and
    // that delays start-up and frame calls without delaying creation.
    std::vector<std::string> expectedCreates = {"create a", "create d", "create e"};
    // Hidden B and its child C are not created until shown.
    EXPECT_EQ(journal(), expectedCreates);
    g.frames(1);
    auto& j = journal();
    // `rfind(prefix, 0) == 0` is a starts-with test, because it may match only at position 0.
    auto firstStart = std::find_if(j.begin(), j.end(), [](auto& s) { return s.rfind("start", 0) == 0; });
    auto lastCreate = std::find_if(j.rbegin(), j.rend(), [](auto& s) { return s.rfind("create", 0) == 0; });
    ASSERT_NE(firstStart, j.end());
    // `base()` of a reverse iterator points one past the element it found, so both sides are index
    // plus one. With creates at 0, 1 and 2 and the first start at 3, this compares 3 < 4.
    EXPECT_LT(lastCreate.base() - j.begin(), firstStart - j.begin() + 1);
    EXPECT_TRUE(journalHas("start a"));
    EXPECT_TRUE(journalHas("start e"));
    EXPECT_FALSE(journalHas("start d")) << "a switched-off component starts when first switched on";
    EXPECT_EQ(journalFrame("start a"), 0);
    EXPECT_EQ(journalFrame("frame a"), 0) << "start-up runs before the first frame call of the same frame";
}

TEST(Lifecycle, HiddenObjectsGetNothingUntilShownThenCreateParentsFirst) {
    TestGame g("Basic");
    g.frames(3);
    EXPECT_FALSE(journalHas("create b"));
    EXPECT_FALSE(journalHas("frame c"));
    g.obj("B")->show();
    // No frame runs between `show()` and this look at the journal, so both creations must happen
    // inside the call itself.
    auto& j = journal();
    auto b = std::find(j.begin(), j.end(), "create b");
    auto c = std::find(j.begin(), j.end(), "create c");
    ASSERT_NE(b, j.end());
    // A missing "create c" would leave `c` at the end, where `b < c` still holds, so its presence
    // is asserted first.
    ASSERT_NE(c, j.end());
    EXPECT_LT(b, c);
    g.frames(1);
    EXPECT_TRUE(journalHas("start b"));
    EXPECT_TRUE(journalHas("frame c"));
    // Hidden again: no more frame calls, and showing it again creates nothing twice.
    g.obj("B")->hide();
    // The journal already holds "frame c" from before the hiding, so only an unchanged count can
    // show that the calls stopped.
    size_t frames = journalCount("frame c");
    g.frames(2);
    EXPECT_EQ(journalCount("frame c"), frames);
    g.obj("B")->show();
    EXPECT_EQ(journalCount("create b"), 1u);
}

TEST(Lifecycle, SwitchedOffComponentGetsNoFramesUntilSwitchedOn) {
    TestGame g("Basic");
    g.frames(3);
    EXPECT_EQ(journalCount("frame d"), 0u);
    g.obj("D")->get<Probe>()->setEnabled(true);
    g.frames(2);
    EXPECT_EQ(journalCount("start d"), 1u);
    // Start-up and the first frame call share a frame, so two frames after switching on give two
    // calls, not one.
    EXPECT_EQ(journalCount("frame d"), 2u);
    auto comp = g.eventsOf("component");
    ASSERT_EQ(comp.size(), 1u);
    EXPECT_EQ(comp[0]["object"], "D");
    EXPECT_EQ(comp[0]["class"], "Probe");
    EXPECT_EQ(comp[0]["enabled"], true);
}

TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndReferencesReadMissing) {
    TestGame g("Basic");
    g.frames(1);
    ObjectRef a = g.obj("A");
    Ref<Probe> p = a->get<Probe>();
    // Called between frames, this leaves the object readable until the next `frames(1)` completes.
    a->destroy();
    EXPECT_TRUE(a) << "still there until the frame ends";
    g.frames(1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(p);
    // Calls through the missing references do nothing and are reported once.
    a->setActive(true);
    a->setActive(true);
    p->setEnabled(false);
    // Two `setActive` calls went through the same missing reference, and one report is expected
    // for both. The component's report has its own wording and is not counted here.
    size_t errors = std::count_if(g.logs.begin(), g.logs.end(),
                                  [](auto& s) { return s.find("destroyed object (A)") != std::string::npos; });
    EXPECT_EQ(errors, 1u);
    // A component reference names its own object and class, not whatever object had its slot number.
    EXPECT_TRUE(std::any_of(g.logs.begin(), g.logs.end(),
                            [](auto& s) { return s.find("destroyed component (A (Probe))") != std::string::npos; }));
    EXPECT_FALSE(g.e().find("A", true));
}

// The engine's rule: what is added during a frame starts with the next one.
TEST(Lifecycle, ComponentAddedByAPressStartsAndRunsFromTheNextFrame) {
    TestGame g("Drag");
    g.frames(1);
    g.obj("Item")->add<AddsOnPress>();
    g.frames(1);
    g.press(g.screenOf("Item"));
    g.frames(1);  // the press is handled in this frame
    int64_t pressed = g.frame();
    ASSERT_TRUE(journalHas("press item")) << "the press reached the item";
    ASSERT_FALSE(journalHas("start late")) << "not in the frame of the press";
    ASSERT_FALSE(journalHas("frame late"));
    g.frames(1);
    EXPECT_EQ(journalFrame("start late"), pressed + 1);
    EXPECT_EQ(journalFrame("frame late"), pressed + 1);
}

// An object destroyed in a frame call is still there for the rest of that
// frame: its sequence due then still runs, and it goes when the frame ends.
TEST(Lifecycle, ObjectDestroyedInAFrameCallFinishesThatFrame) {
    TestGame g("Basic");
    g.frames(1);
    ObjectRef a = g.obj("A");
    ASSERT_TRUE(a->get<Probe>()->startSequence("Count"));  // its step after 2 s comes on frame 121
    g.frames(1);
    int64_t due = journalFrame("count a 0") + 120;
    auto killer = g.e().createObject("Killer").add<DestroysInAFrame>();
    killer->victim = a;
    killer->at = due;
    g.toFrame(due);
    g.frames(1);
    EXPECT_EQ(journalFrame("count a 2"), due) << "the sequence still ran in the frame its object was destroyed";
    EXPECT_FALSE(a) << "gone once that frame ended";
}

TEST(Lifecycle, KeptObjectsSurviveSceneChangesWithoutBeingCreatedAgain) {
    TestGame g("Keep");
    // Marked before any frame has run, so Keeper's single start-up comes in the frames after the
    // scene change was asked for.
    g.obj("Keeper")->keepAcrossScenes();
    g.e().changeScene("Second");
    g.frames(2);
    EXPECT_EQ(g.e().sceneName(), "Second");
    EXPECT_TRUE(g.obj("Keeper"));
    EXPECT_TRUE(g.obj("S"));
    EXPECT_EQ(journalCount("create keeper"), 1u);
    EXPECT_EQ(journalCount("start keeper"), 1u);
}

}  // namespace
}  // namespace yt::test
