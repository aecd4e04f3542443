// Trigger contacts: raised once per start of an overlap, again after a
// trigger is switched back on, never for hidden objects or switched-off triggers.
#include <gtest/gtest.h>

#include <random>

#include "platform/contacts.h"
#include "support/fixture.h"

namespace yt::test {
namespace {

struct ContactGame : TestGame {
    ContactGame() : TestGame("Contacts") { frames(1); }
    void moveM(float x) {
        obj("M")->setPosition({x, 0, 0});
        frames(1);
    }
};

TEST(Contacts, RaisedOnBothObjectsOncePerStartOfOverlap) {
    ContactGame g;
    g.moveM(4.5f);  // overlaps N (at 5) now
    EXPECT_EQ(journalCount("contact m n"), 1u);
    EXPECT_EQ(journalCount("contact n m"), 1u);
    g.frames(10);
    g.moveM(4.6f);  // still overlapping: nothing new
    EXPECT_EQ(journalCount("contact m n"), 1u);
    g.moveM(0);     // apart
    g.moveM(5.2f);  // overlapping again: a new contact
    EXPECT_EQ(journalCount("contact m n"), 2u);
    auto ev = g.eventsOf("contact");
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[0]["object"], "M");
    EXPECT_EQ(ev[0]["other"], "N");
    EXPECT_EQ(ev[0]["tag"], "n");
}

TEST(Contacts, SwitchingATriggerOffAndOnWhileOverlappingRaisesANewContact) {
    ContactGame g;
    g.moveM(4.5f);
    g.obj("M")->trigger()->disable();
    g.frames(3);
    EXPECT_EQ(journalCount("contact m n"), 1u) << "no contacts while off";
    g.obj("M")->trigger()->enable();
    g.frames(1);
    EXPECT_EQ(journalCount("contact m n"), 2u);
    auto t = g.eventsOf("trigger");
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0]["enabled"], false);
    EXPECT_EQ(t[1]["enabled"], true);
}

TEST(Contacts, NoneForHiddenObjectsOrRemovedTriggers) {
    ContactGame g;
    g.moveM(-5);  // onto the hidden object
    EXPECT_EQ(journalCount("contact m h"), 0u);
    g.obj("Hidden")->show();
    g.frames(1);
    EXPECT_EQ(journalCount("contact m h"), 1u) << "shown while overlapping: the overlap starts now";
    g.obj("N")->trigger()->remove();
    g.frames(1);
    EXPECT_FALSE(g.obj("N")->trigger());
    g.moveM(5);
    EXPECT_EQ(journalCount("contact m n"), 0u);
}

TEST(Contacts, ContactFollowsScaleAndOffset) {
    ContactGame g;
    g.obj("N")->setLocalScale({3, 1, 1});  // N's box now spans x 3.5 .. 6.5
    g.moveM(2.8f);                         // M spans 2.3 .. 3.3: apart
    EXPECT_EQ(journalCount("contact m n"), 0u);
    g.moveM(3.1f);
    EXPECT_EQ(journalCount("contact m n"), 1u);
}

TEST(Contacts, SweepFindsExactlyThePairsOfTheAllPairsTest) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(-50, 50), size(0.1f, 4);
    for (int round = 0; round < 20; ++round) {
        std::vector<Box> boxes;
        for (uint64_t i = 0; i < 300; ++i) {
            float x = pos(rng), y = pos(rng);
            boxes.push_back({{x, y}, {x + size(rng), y + size(rng)}, i + 1});
        }
        // Some exact edge touches and duplicates.
        boxes.push_back({{0, 0}, {1, 1}, 1000});
        boxes.push_back({{1, 0}, {2, 1}, 1001});
        boxes.push_back({{0, 0}, {1, 1}, 1002});
        std::vector<std::pair<uint64_t, uint64_t>> a, b;
        std::vector<Box> copy = boxes;
        findOverlaps(copy, a);
        findOverlapsAllPairs(boxes, b);
        ASSERT_EQ(a, b);
    }
}

}  // namespace
}  // namespace yt::test
