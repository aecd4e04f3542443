// The tween helpers and the tween library under them, on the real engine:
// placing and ending exactly, constant speed, overshoot, loops that only a
// stop ends, callbacks by name, game time against real time, and tweens
// ending with their object and their scene.
#include <gtest/gtest.h>

#include "platform/members.h"
#include "platform/tween.h"
#include "services/extension_methods.h"
#include "support/fixture.h"

namespace yt {

// Records the calls tweens make to it by name.
class TweenListener : public Component {
    YT_CLASS(TweenListener, Component)
public:
    std::vector<int> done;
    std::vector<float> values;
    int began = 0, finished = 0;
    // The tests hand these method names to the tweens as strings, so renaming one means changing
    // the strings too. Done and Value keep each argument in order of arrival, while Began and
    // Finished just count.
    YT_METHOD(void, Done, int n);
    YT_METHOD(void, Value, float v);
    YT_METHOD(void, Began);
    YT_METHOD(void, Finished);
    YT_METHOD(void, Slide);  // as a button of a level would
};
inline void TweenListener::Done(int n) { done.push_back(n); }
inline void TweenListener::Value(float v) { values.push_back(v); }
inline void TweenListener::Began() { ++began; }
inline void TweenListener::Finished() { ++finished; }
inline void TweenListener::Slide() {
    Engine& e = *Engine::current();
    ExtensionMethods::moveTo(e.find("Mover", true), e.find("A"), e.find("B"), 0.7f);
}
YT_COMPONENT(TweenListener);

namespace test {
namespace {

namespace EM = ExtensionMethods;

struct TweenGame : TestGame {
    TweenGame() : TestGame("ServicesHelpers") { frames(1); }
    Vec3 pos(const char* path) { return obj(path)->position(); }
    TweenListener& listener() { return *obj("Listener")->get<TweenListener>(); }
    int tweensOn(const char* path) { return e().system<TweenSystem>().count(obj(path)); }
};

TEST(MoveTo, ShowsAndPlacesAtOnceThenMovesAtConstantSpeedAndEndsExactly) {
    TweenGame g;
    ObjectRef mover = g.obj("Mover"), a = g.obj("A"), b = g.obj("B");
    b->setPosition({0.7f, 1.1f, 0.35f});  // where a + (b - a) x 1 misses b in floats
    EM::moveTo(mover, a, b, 0.7f);
    EXPECT_TRUE(mover->activeSelf());
    EXPECT_EQ(g.pos("Mover"), g.pos("A")) << "in the same frame";
    Vec3 start = g.pos("A"), end = g.pos("B");
    // 0.7 s is 42 frames, so at constant speed frame f stands at f/42 of the way, for example
    // halfway at frame 21. The loop allows for rounding, but the check after it compares the end
    // position without tolerance.
    for (int f = 1; f <= 42; ++f) {
        g.frames(1);
        Vec3 expected = lerp(start, end, std::min(1.0f, f / 42.0f));
        ASSERT_NEAR(g.pos("Mover").x, expected.x, 1e-4) << "frame " << f;
        ASSERT_NEAR(g.pos("Mover").y, expected.y, 1e-4) << "frame " << f;
    }
    EXPECT_EQ(g.pos("Mover"), end) << "exactly on the target after 0.7 s";
    EXPECT_EQ(g.tweensOn("Mover"), 0);

    EM::moveTo(mover, b, a, 0.7f);  // and back along the same line
    g.frames(21);
    Vec3 mid = lerp(start, end, 0.5f);
    EXPECT_NEAR(g.pos("Mover").x, mid.x, 1e-4);
    EXPECT_NEAR(g.pos("Mover").y, mid.y, 1e-4);
    g.frames(21);
    EXPECT_EQ(g.pos("Mover"), start);
}

TEST(MoveTo, StartedByAButtonItHoldsStillInThatFrameAndTakesTheNext42) {
    TweenGame g;
    g.press(g.screenOf("Canvas/Slide"));
    g.frames(1);
    g.release();
    g.frames(1);  // the click starts the tween before this frame's tweens are stepped
    EXPECT_EQ(g.pos("Mover"), g.pos("A"));
    // The frame of the click is not part of the 0.7 s. After 41 more frames, about 0.683 s, the
    // mover is still short of B, and the 42nd puts it there.
    g.frames(41);
    EXPECT_NE(g.pos("Mover"), g.pos("B"));
    g.frames(1);
    EXPECT_EQ(g.pos("Mover"), g.pos("B"));
}

TEST(MoveTo, ByAnOffsetEndsAtDepthZeroAndDoesNotShow) {
    TweenGame g;
    // The mover is put on Start at (3, 4, 5), and the offset adds 1 to x and 2 to y, giving (4,
    // 6); the depth runs from 5 to 0 instead of staying with Start. The last argument is the
    // duration, 1 s or 60 frames.
    EM::moveTo(g.obj("Mover"), g.obj("Start"), 1, 2, 1);
    EXPECT_EQ(g.pos("Mover"), (Vec3{3, 4, 5}));
    EXPECT_FALSE(g.obj("Mover")->activeSelf());
    g.frames(30);
    EXPECT_EQ(g.pos("Mover"), (Vec3{3, 4, 5})) << "a hidden object's tween holds still";
    g.obj("Mover")->show();
    g.frames(60);
    EXPECT_EQ(g.pos("Mover"), (Vec3{4, 6, 0}));
}

TEST(MoveTo, ResetObjPosTakesAThirdOfASecondAndNeverHides) {
    TweenGame g;
    EM::resetObjPos(g.obj("A"), {0, 0, 0}, true);
    g.frames(17);
    EXPECT_NE(g.pos("A"), (Vec3{0, 0, 0}));
    g.frames(1);
    EXPECT_EQ(g.pos("A"), (Vec3{0, 0, 0}));
    g.frames(30);
    EXPECT_TRUE(g.obj("A")->activeSelf());
}

TEST(MoveTo, MovingFromJumpsThereAndTravelsBackToWhereItWas) {
    struct Case {
        const char* name;
        std::function<void(TweenGame&)> start;
    };
    Case cases[] = {
        {"moveFromEffect", [](TweenGame& g) { EM::moveFromEffect(g.obj("Mover"), g.obj("A"), "ease-out-quad", 0.5f); }},
        {"moveToEffectHome",
         [](TweenGame& g) {
             EM::moveToEffectHome(g.obj("Mover"), g.obj("B"), g.obj("A"), "ease-out-quad", 0.5f, g.obj("Listener"),
                                  "Done", 4);
         }},
    };
    for (Case& c : cases) {
        TweenGame g;
        c.start(g);
        EXPECT_TRUE(g.obj("Mover")->activeSelf()) << c.name;
        EXPECT_EQ(g.pos("Mover"), g.pos("A")) << c.name;
        g.frames(15);
        Vec3 half = g.pos("Mover");
        // Constant speed would be at -2 here, halfway from -4 to 0. At half time ease-out-quad has
        // covered 1 - 0.5 x 0.5 = 0.75 of the way, so x is about -1.
        EXPECT_GT(half.x, -4 + 4 * 0.5f) << c.name << ": eased out, past the halfway point";
        g.frames(15);
        EXPECT_EQ(g.pos("Mover"), (Vec3{0, 0, 2})) << c.name;
    }
}

TEST(Scale, DreamShowGrowsFromNothingPastItsSizeAndSettles) {
    TweenGame g;
    EM::DreamShow(g.obj("Star"));
    EXPECT_EQ(g.obj("Star")->localScale(), (Vec3{0, 0, 0}));
    float highest = 0;
    // The overshoot comes and goes within the run, so the largest scale of all frames is kept. For
    // a size of 2 the bounds accept a peak 5 to 15 percent above it.
    for (int f = 0; f < 60; ++f) {
        g.frames(1);
        highest = std::max(highest, g.obj("Star")->localScale().x);
    }
    EXPECT_GT(highest, 2.1f) << "overshoots";
    EXPECT_LT(highest, 2.3f) << "a little";
    EXPECT_EQ(g.obj("Star")->localScale(), (Vec3{2, 2, 2})) << "all three axes from the x scale";
}

TEST(Scale, DreamHideLeavesItShownAtScaleZero) {
    TweenGame g;
    // Hidden first, so that the check after the call proves that DreamHide itself shows the
    // object.
    g.obj("Star")->hide();
    EM::DreamHide(g.obj("Star"));
    EXPECT_TRUE(g.obj("Star")->activeSelf());
    float lowest = 2;
    for (int f = 0; f < 60; ++f) {
        g.frames(1);
        lowest = std::min(lowest, g.obj("Star")->localScale().y);
    }
    EXPECT_EQ(g.obj("Star")->localScale(), (Vec3{0, 0, 0}));
    EXPECT_TRUE(g.obj("Star")->activeSelf());
    EXPECT_EQ(lowest, 0.0f) << "ease-in-back grows a little before shrinking, never below zero";
}

TEST(Scale, PopUpSpringsFromItsStartScaleAndCallsBackWithItsParameter) {
    TweenGame g;
    EM::popUp(g.obj("Mover"), 0.2f, 1.5f, 0.5f, g.obj("Listener"), "Done", 7);
    EXPECT_TRUE(g.obj("Mover")->activeSelf());
    EXPECT_EQ(g.obj("Mover")->localScale(), (Vec3{0.2f, 0.2f, 0.2f}));
    float highest = 0;
    for (int f = 0; f < 30; ++f) {
        g.frames(1);
        highest = std::max(highest, g.obj("Mover")->localScale().x);
    }
    EXPECT_GT(highest, 1.5f);
    EXPECT_EQ(g.obj("Mover")->localScale(), (Vec3{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(g.listener().done, (std::vector<int>{7}));
    g.frames(30);
    EXPECT_EQ(g.listener().done.size(), 1u) << "once";
}

TEST(Loops, PingPongGoesBackAndForthAndRestartJumpsBack) {
    TweenGame g;
    EM::moveToLoop(g.obj("Mover"), g.obj("A"), g.obj("B"), 0.5f);
    // One leg from -4 to 3 takes 0.5 s or 30 frames. Fifteen frames into the way back x is (3 - 4)
    // / 2 = -0.5, and frame 60 is at -4 again.
    g.frames(30);
    EXPECT_NEAR(g.pos("Mover").x, 3, 1e-4);
    g.frames(15);
    EXPECT_NEAR(g.pos("Mover").x, -0.5f, 1e-4) << "halfway back";
    g.frames(15);
    EXPECT_NEAR(g.pos("Mover").x, -4, 1e-4);

    EM::arrowhandAnim(g.obj("Star"), g.obj("A"), g.obj("B"), 0.5f);
    // The two checks stand on either side of the restart at frame 30. At an even speed x is about
    // 2.77 on frame 29 and about -3.77 on frame 31, where a ping-pong would still be near 3.
    g.frames(29);
    EXPECT_GT(g.pos("Star").x, 2.5f);
    g.frames(2);
    EXPECT_LT(g.pos("Star").x, -3.5f) << "starts over from the beginning";
    g.frames(300);
    EXPECT_EQ(g.tweensOn("Star"), 1) << "loops never end by themselves";
    EXPECT_EQ(g.tweensOn("Mover"), 1);
}

TEST(Loops, HideHandStopsAnEndlessLoopWhereItIsForGood) {
    for (auto start : {EM::arrowhandAnim, EM::moveToLoop}) {
        TweenGame g;
        start(g.obj("Mover"), g.obj("A"), g.obj("B"), 0.5f);
        g.frames(20);
        Vec3 stopped = g.pos("Mover");
        // The tween has to be removed and not just hidden with its object: a hidden object's tween
        // holds still and goes on once the object is shown, as the offset test above has it.
        EM::HideHand(g.obj("Mover"));
        EXPECT_FALSE(g.obj("Mover")->activeSelf());
        EXPECT_EQ(g.tweensOn("Mover"), 0);
        g.obj("Mover")->show();
        g.frames(60);
        EXPECT_EQ(g.pos("Mover"), stopped) << "showing it again does not resume the loop";
    }
    TweenGame g;
    EM::scaleToLoop(g.obj("Star"), 1, 1, 1, 0.4f);
    g.frames(10);
    Vec3 s = g.obj("Star")->localScale();
    EM::HideHand(g.obj("Star"));
    g.obj("Star")->show();
    g.frames(30);
    EXPECT_EQ(g.obj("Star")->localScale(), s);
}

TEST(Callbacks, CompletionWithAndWithoutParameterAndValueUpdatesEveryFrame) {
    TweenGame g;
    EM::moveTo(g.obj("Mover"), g.obj("A"), g.obj("B"), 0.2f, g.obj("Listener"), "Finished");
    EM::scaleTo(g.obj("Star"), 1, 1, 1, 0.3f, g.obj("Listener"), "Done", 3);
    EM::ValueUpdate(g.obj("A"), -4, 0.7f, 0.5f, g.obj("Listener"), "Value", "Finished");
    // The tweens last 12, 18 and 30 frames, and the checks fall on exactly those frames. The move
    // and the value update share Finished, hence a count of 1 first and 2 at the end.
    g.frames(12);
    EXPECT_EQ(g.listener().finished, 1);
    EXPECT_TRUE(g.listener().done.empty());
    g.frames(6);
    EXPECT_EQ(g.listener().done, (std::vector<int>{3}));
    g.frames(12);
    EXPECT_EQ(g.listener().finished, 2);
    const std::vector<float>& v = g.listener().values;
    ASSERT_EQ(v.size(), 30u) << "one value a frame";
    // Index 14 is the 15th of 30 frames, half the way from -4 to 0.7, which is -1.65. The size
    // assertion has to come first, as it ends the test before a short list is indexed.
    EXPECT_NEAR(v[14], -1.65f, 1e-3);
    EXPECT_EQ(v.back(), 0.7f) << "ends exactly";
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
    EXPECT_TRUE(g.logs.empty());
}

TEST(Callbacks, AMethodTheTargetLacksIsAContentErrorOnce) {
    TweenGame g;
    EM::ValueUpdate(g.obj("A"), 0, 1, 0.5f, g.obj("Listener"), "NoSuchMethod");
    // The update wants the method on each of its 30 frames and the run goes past its end, so a
    // single log line proves that the error is not repeated.
    g.frames(40);
    size_t n = std::count_if(g.logs.begin(), g.logs.end(),
                             [](auto& l) { return l.find("\"NoSuchMethod\"") != std::string::npos; });
    EXPECT_EQ(n, 1u);
}

TEST(Library, StartCallTimeScaleAndReplacingATweenOfTheSameKind) {
    TweenGame g;
    TweenSystem& tweens = g.e().system<TweenSystem>();
    g.e().setTimeScale(0.5f);
    tweens.start(
        g.obj("A"),
        {.kind = TweenKind::MoveTo, .target = {0, 0, 0}, .duration = 0.5f, .onStart = {g.obj("Listener"), "Began"}});
    EXPECT_EQ(g.listener().began, 0) << "it begins on the next frame";
    g.frames(1);
    EXPECT_EQ(g.listener().began, 1);
    // 1 + 40 + 19 frames make 60, which is 1 s of real time and 0.5 s of game time. At this point
    // 41 frames have given about 0.34 s.
    g.frames(40);
    EXPECT_NE(g.pos("A"), (Vec3{0, 0, 0})) << "game time: at half speed 0.5 s takes a second";
    g.frames(19);
    EXPECT_EQ(g.pos("A"), (Vec3{0, 0, 0}));
    g.e().setTimeScale(1);

    tweens.start(g.obj("B"), {.kind = TweenKind::MoveTo,
                              .target = {10, 0, 0},
                              .duration = 1,
                              .onComplete = {g.obj("Listener"), "Finished"}});
    tweens.start(g.obj("B"), {.kind = TweenKind::ScaleTo, .target = {3, 3, 3}, .duration = 1});
    g.frames(10);
    Vec3 reached = g.pos("B");
    // MoveFrom replaces a running MoveTo, since both move the object. It jumps to (0, 5, 0) and
    // returns to the position held at this call, not to the first move's target (10, 0, 0).
    tweens.start(g.obj("B"), {.kind = TweenKind::MoveFrom, .target = {0, 5, 0}, .duration = 0.5f});
    EXPECT_EQ(g.tweensOn("B"), 2) << "the move is replaced, the scale goes on";
    // This makes 70 frames since the first move began, beyond its own 60, so a completion call
    // from it would have been seen by now.
    g.frames(60);
    EXPECT_EQ(g.listener().finished, 0) << "a replaced tween makes no completion call";
    EXPECT_EQ(g.obj("B")->localScale(), (Vec3{3, 3, 3}));
    EXPECT_EQ(g.pos("B"), reached) << "moved back to where the first move had got it";
}

TEST(Library, UnknownCurveNamesFallBackToLinearWithAContentError) {
    TweenGame g;
    EM::moveToEffect(g.obj("Mover"), g.obj("A"), g.obj("B"), "easeOutBounce", 0.5f);
    g.frames(15);
    EXPECT_NEAR(g.pos("Mover").x, -0.5f, 1e-4);
    EXPECT_EQ(g.logs.size(), 1u);
}

TEST(Rotate, RotateToEndsAtTheEndObjectsRotationTheShortWayRound) {
    TweenGame g;
    // 350 degrees is the same direction as -10. The short way from 30 is 40 degrees and passes 10
    // at half time, where blending the plain numbers 30 and 350 would give 190.
    g.obj("Turned")->setRotation(Quat::euler(0, 0, 350));
    EM::RotateTo(g.obj("A"), g.obj("Start"), g.obj("Turned"), 0.5f);
    EXPECT_NEAR(g.obj("A")->rotation().zDegrees(), 30, 1e-3) << "starts from the start object's rotation";
    g.frames(15);
    EXPECT_NEAR(g.obj("A")->rotation().zDegrees(), 10, 1e-2) << "30 down to -10, not up through 180";
    g.frames(15);
    EXPECT_NEAR(g.obj("A")->rotation().zDegrees(), 350, 1e-3);

    // 120 is the final angle, not a turn added to the 30 of Start, which would end at 150.
    EM::RotateToZ(g.obj("B"), g.obj("Start"), 120, 0.5f);
    g.frames(30);
    EXPECT_NEAR(g.obj("B")->rotation().zDegrees(), 120, 1e-3);
}

TEST(Fade, CrossFadesInRealTimeAndLeavesThePanelShown) {
    TweenGame g;
    ObjectRef fader = g.obj("Canvas/Fader");
    g.e().setTimeScale(0.25f);  // no effect on a fade
    EM::FadeTo(fader, 0, 1, 0.4f);
    EXPECT_TRUE(fader->activeSelf());
    EXPECT_EQ(fader->image()->drawAlpha(), 0.0f) << "fades in from transparent";
    // 0.4 s is 24 real frames, with one to spare. In game time at quarter speed the fade would
    // need 96, so full alpha here shows that the time scale is left out.
    g.frames(25);
    EXPECT_EQ(fader->image()->drawAlpha(), 1.0f);
    EM::FadeTo(EM::Objects{fader}, 1, 0, 0.4f);
    g.frames(12);
    // Each frame changes the alpha by 1/24, about 0.042, so the tolerance allows for one frame
    // either way.
    EXPECT_NEAR(fader->image()->drawAlpha(), 0.5f, 0.05f);
    g.frames(13);
    EXPECT_EQ(fader->image()->drawAlpha(), 0.0f);
    EXPECT_TRUE(fader->activeSelf()) << "transparent, not hidden";
    EM::FadeTo(g.obj("A"), 0, 1, 0.4f);
    EXPECT_EQ(g.logs.size(), 1u) << "no image: a content error";
}

TEST(Lifetime, TweensEndWithTheirObjectAndWithTheScene) {
    TweenGame g;
    EM::moveTo(g.obj("Mover"), g.obj("A"), g.obj("B"), 1, g.obj("Listener"), "Finished");
    EM::arrowhandAnim(g.obj("Star"), g.obj("A"), g.obj("B"), 1);
    g.frames(5);
    g.obj("Mover")->destroy();
    // 75 frames after its start the 1 s move would be over, so a count of zero means that it ended
    // with its object and did not run on to its callback.
    g.frames(70);
    EXPECT_EQ(g.listener().finished, 0);
    EXPECT_EQ(g.tweensOn("Star"), 1);
    // Taken before the scene changes, because a lookup by path afterwards would search the new
    // scene. The count is then asked for the old object directly.
    ObjectRef star = g.obj("Star");
    g.e().changeScene("Basic");
    g.frames(2);
    EXPECT_EQ(g.e().system<TweenSystem>().count(star), 0);
    EXPECT_TRUE(g.logs.empty());
}

}  // namespace
}  // namespace test
}  // namespace yt
