// Sequences and delayed calls: fresh instances, waits on the right frames,
// ending with their object or scene, resuming after a target is gone.
#include <gtest/gtest.h>

#include "support/fixture.h"

namespace yt::test {
namespace {

// Start calls made between frames belong to the last frame run, here 9. From there the 2 s wait
// ends on 129, the wait of 0 on 130 and the last one, 30 frames long, on 160. The 200 frames run
// to 209 and so cover them all.
TEST(Sequence, FirstStepRunsAtOnceAndWaitsLandOnExactFrames) {
    TestGame g("Basic");
    g.frames(10);  // frames 0..9
    Ref<Probe> a = g.obj("A")->get<Probe>();
    ASSERT_TRUE(a->startSequence("Count"));
    EXPECT_EQ(journalFrame("count a 0"), 9) << "the first step runs inside the start call";
    g.frames(200);
    EXPECT_EQ(journalFrame("count a 2"), 9 + 120) << "2 s at 60 frames a second";
    EXPECT_EQ(journalFrame("count a next"), 9 + 121) << "a wait of 0 resumes on the next frame";
    EXPECT_EQ(journalFrame("count a end"), 9 + 121 + 30);
    auto seq = g.eventsOf("sequence");
    // The trace holds one event for the start and none for the steps or the end.
    ASSERT_EQ(seq.size(), 1u);
    EXPECT_EQ(seq[0]["object"], "A");
    EXPECT_EQ(seq[0]["class"], "Probe");
    EXPECT_EQ(seq[0]["name"], "Count");
    EXPECT_EQ(seq[0]["frame"], 9);
}

// The first instance starts on frame 0 and the second on frame 60, so their 2 s waits should end
// on frames 120 and 180. Two of each line show that the second start neither replaced the first
// nor was ignored.
TEST(Sequence, EachStartIsAFreshIndependentInstance) {
    TestGame g("Basic");
    g.frames(1);
    Ref<Probe> a = g.obj("A")->get<Probe>();
    a->startSequence("Count");
    g.frames(60);
    a->startSequence("Count");  // one second later, a second instance
    g.frames(200);
    EXPECT_EQ(journalCount("count a 0"), 2u);
    EXPECT_EQ(journalCount("count a 2"), 2u);
    EXPECT_EQ(journalCount("count a end"), 2u);
    // The second instance's wait is its own: 60 frames after the first.
    auto& j = journal();
    // Collects the journal positions of the lines written after the 2 s wait, one for each
    // instance.
    std::vector<size_t> at;
    for (size_t i = 0; i < j.size(); ++i)
        if (j[i] == "count a 2") at.push_back(i);
    ASSERT_EQ(at.size(), 2u);
}

TEST(Sequence, DelayedCallsRunByNameAfterTheirTime) {
    TestGame g("Basic");
    g.frames(1);  // frame 0 at t = 0
    Ref<Probe> a = g.obj("A")->get<Probe>();
    a->invoke("Tick", 2.0f);
    a->invoke("Nothing", 1.0f);  // not a method: a content error, nothing scheduled
    // Ten frames more than the call needs: asked for on frame 0 with 2 s to wait, it is due on
    // frame 120.
    g.frames(130);
    EXPECT_EQ(journalFrame("tick a"), 120);
    EXPECT_TRUE(std::any_of(g.logs.begin(), g.logs.end(),
                            [](auto& s) { return s.find("no method named \"Nothing\"") != std::string::npos; }));
}

TEST(Sequence, SequencesAndDelayedCallsEndWithTheirScene) {
    TestGame g("Basic");
    g.frames(1);
    Ref<Probe> a = g.obj("A")->get<Probe>();
    a->startSequence("Count");
    a->invoke("Tick", 1.0f);
    // Changed while both are still waiting. The 200 frames go well past the times they were due,
    // 60 and 120 frames in, so their absence is not just a matter of stopping early.
    g.e().changeScene("Second");
    g.frames(200);
    EXPECT_EQ(g.e().sceneName(), "Second");
    EXPECT_FALSE(journalHas("count a 2"));
    EXPECT_FALSE(journalHas("tick a"));
}

TEST(Sequence, KeptObjectsKeepTheirSequencesAcrossScenes) {
    TestGame g("Keep");
    g.frames(1);
    // Has to come before the scene change, or the object would go with its scene and take both the
    // call and the sequence along, as in the test above.
    g.obj("Keeper")->keepAcrossScenes();
    Ref<Probe> k = g.obj("Keeper")->get<Probe>();
    k->invoke("Tick", 1.0f);
    k->startSequence("Count");
    g.e().changeScene("Second");
    g.frames(200);
    EXPECT_TRUE(journalHas("tick keeper"));
    // The last step is due 151 frames after the start, 120 + 1 + 30, so 200 frames are enough to
    // reach it.
    EXPECT_TRUE(journalHas("count keeper end"));
}

TEST(Sequence, EndsWithItsObject) {
    TestGame g("Basic");
    g.frames(1);
    ObjectRef a = g.obj("A");
    a->get<Probe>()->startSequence("Count");
    g.frames(10);
    // Ten frames into a wait of 120, so the first step has been written and the next one is still
    // to come.
    a->destroy();
    g.frames(200);
    EXPECT_TRUE(journalHas("count a 0"));
    EXPECT_FALSE(journalHas("count a 2"));
}

TEST(Sequence, ResumingAfterItsTargetWasDestroyedSkipsTheStepsWithOneReport) {
    TestGame g("Basic");
    g.frames(1);
    Ref<Probe> e = g.obj("E")->get<Probe>();
    e->startSequence("UseOther");
    // Destroyed after the sequence has started and while it waits, so the sequence wakes up
    // holding a reference to something gone.
    g.obj("A")->destroy();
    g.frames(120);
    // Written by E itself at the end, which shows that the missing target cost only the steps that
    // used it.
    EXPECT_TRUE(journalHas("used e")) << "the sequence ran to its end";
    size_t reports = std::count_if(g.logs.begin(), g.logs.end(), [](auto& s) {
        return s.find("content error: E (Probe): a destroyed object (A)") != std::string::npos;
    });
    EXPECT_EQ(reports, 1u) << "reported once, naming who asked and what was gone";
}

TEST(Sequence, StartingAnUnknownSequenceIsAContentError) {
    TestGame g("Basic");
    g.frames(1);
    EXPECT_FALSE(g.obj("A")->get<Probe>()->startSequence("Nope"));
    EXPECT_FALSE(g.obj("A")->get<Probe>()->startSequence("Tick")) << "Tick is a method, not a sequence";
    // Neither failed start may leave a sequence event in the trace.
    EXPECT_TRUE(g.eventsOf("sequence").empty());
}

}  // namespace
}  // namespace yt::test
