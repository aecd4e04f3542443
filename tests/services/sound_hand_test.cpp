// The sound player and the hint hand: lookups by exact name with the first
// match winning, random praise from the list only, the hand hidden at
// start-up and moved without being shown, and Instance never outliving its scene.
#include <gtest/gtest.h>

#include <set>

#include "services/hand.h"
#include "services/sound_manager.h"
#include "support/fixture.h"

namespace yt::test {
namespace {

bool playing(TestGame& g, const std::string& path) { return g.obj(path)->audio()->isPlaying(); }

// Names in the order in which they started. Waiting and stopping also leave sound events, and
// those are left out, so a voice appears here only once it is really heard.
std::vector<std::string> played(TestGame& g) {
    std::vector<std::string> names;
    for (auto& ev : g.eventsOf("sound"))
        if (ev["action"] == "play") names.push_back(ev["name"]);
    return names;
}

TEST(SoundManager, InstanceIsSetWhenTheSceneIsCreatedBeforeAnyStartUp) {
    TestGame g("ServicesSound");
    ASSERT_TRUE(SoundManager::Instance()) << "set at creation, before the first frame";
    SoundManager::Instance()->PlayAudio("knife");
    EXPECT_TRUE(playing(g, "SoundsA/knife"));
}

TEST(SoundManager, TheFirstSourceOfANameIsTheOnlyOnePlayedOrStopped) {
    TestGame g("ServicesSound");
    g.frames(1);
    SoundManager::Instance()->PlayAudio("drop");
    EXPECT_TRUE(playing(g, "SoundsA/drop"));
    EXPECT_FALSE(playing(g, "SoundsB/drop"));

    // The roles are now reversed: the first source is silent and the second one plays. StopAudio
    // still settles on the first match and does not look for one that is playing.
    g.obj("SoundsA/drop")->audio()->stop();
    g.obj("SoundsB/drop")->audio()->play();
    SoundManager::Instance()->StopAudio("drop");
    EXPECT_TRUE(playing(g, "SoundsB/drop")) << "the second one is never reached";
    SoundManager::Instance()->StopAudio("drop");  // stopping what is not playing changes nothing
    EXPECT_FALSE(playing(g, "SoundsA/drop"));
}

TEST(SoundManager, NamesMatchExactlyOrNothingPlays) {
    for (const char* name : {"Drop", "drop ", "dro", "", "welcome"}) {
        // A new game for each name, so that events and log lines from the previous name cannot be
        // counted.
        TestGame g("ServicesSound");
        g.frames(1);
        SoundManager::Instance()->PlayAudio(name);
        SoundManager::Instance()->StopAudio(name);
        EXPECT_TRUE(played(g).empty()) << '"' << name << '"';
        EXPECT_TRUE(g.eventsOf("sound").empty()) << "nor stopped: \"" << name << '"';
        // Both calls miss the same name, yet there is one line: the repeated error is not logged
        // again.
        ASSERT_EQ(g.logs.size(), 1u) << "one content error, logged once";
        EXPECT_NE(g.logs[0].find("no sound named \"" + std::string(name) + "\""), std::string::npos);
    }
}

TEST(SoundManager, SpokenPraiseComesOnlyFromTheExpressions) {
    TestGame g("ServicesSound");
    g.frames(1);
    for (int i = 0; i < 60; ++i) {
        SoundManager::Instance()->speakingSound();
        // A clip lasts 1 s, so 1.1 s leaves the voice free. With a shorter pause lines would wait
        // or replace one another, and fewer than 60 would be played.
        g.seconds(1.1);  // each line ends before the next is asked for
    }
    std::vector<std::string> names = played(g);
    EXPECT_EQ(names.size(), 60u);
    // Comparing whole sets checks both directions: nothing else is spoken, and each of the three
    // lines turns up.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), (std::set<std::string>{"e0", "e1", "e2"}));
}

// The clips of the test content are unknown to it: each lasts 1 s.
TEST(Voices, OneSpeaksAtATimeOneWaitsAndTheNewestWaitingOneIsTheOneThatComes) {
    TestGame g("ServicesSound");
    g.frames(1);
    g.obj("Praise/e0")->audio()->speak();
    g.frames(1);
    g.obj("Praise/e1")->audio()->speak();
    SoundManager::Instance()->PlayAudio("drop");  // an effect mixes with the voice
    g.obj("Praise/e2")->audio()->speak();         // replaces e1 in the waiting place
    // The effect starts at once although e0 is still speaking, while e1 and e2 have no play event
    // yet.
    EXPECT_EQ(played(g), (std::vector<std::string>{"e0", "drop"}));
    // One wait event for e1 and one for e2, which took its place.
    EXPECT_EQ(g.count({{"ev", "sound"}, {"action", "wait"}}), 2u);
    int64_t first = g.frameOf("sound", {{"name", "e0"}, {"action", "play"}});
    g.seconds(3);
    EXPECT_EQ(played(g), (std::vector<std::string>{"e0", "drop", "e2"})) << "e1 was replaced, never spoken";
    // 60 frames are the 1 s that e0 lasts, so there is no gap between the two voices.
    EXPECT_EQ(g.frameOf("sound", {{"name", "e2"}, {"action", "play"}}) - first, 60) << "the moment e0 has ended";
}

TEST(Voices, AWaitingLineStoppedOrLeftWithItsSceneIsNeverSpoken) {
    // Two ways for a waiting line to lose its turn: it is stopped itself, or its scene is changed,
    // even to the same scene again.
    for (bool stopIt : {true, false}) {
        TestGame g("ServicesSound");
        g.frames(1);
        g.obj("Praise/e0")->audio()->speak();
        g.obj("Praise/e1")->audio()->speak();
        // Makes sure that e1 was really waiting, since otherwise its silence below would prove
        // nothing.
        EXPECT_TRUE(g.obj("Praise/e1")->audio()->waitingToSpeak());
        if (stopIt) g.obj("Praise/e1")->audio()->stop();
        else g.e().changeScene("ServicesSound");
        // Well past the end of e0, when e1 would have had its turn.
        g.seconds(3);
        EXPECT_EQ(g.count({{"ev", "sound"}, {"action", "play"}, {"name", "e1"}}), 0u) << (stopIt ? "stopped" : "scene");
    }
}

TEST(SoundManager, NoExpressionsIsAContentErrorNotACrash) {
    TestGame g("ServicesSound");
    g.frames(1);
    // With the list empty there is nothing to pick from, and the request must end in a log line.
    SoundManager::Instance()->expressions.clear();
    SoundManager::Instance()->speakingSound();
    EXPECT_TRUE(played(g).empty());
    ASSERT_EQ(g.logs.size(), 1u);
}

TEST(SoundManager, AnInstanceFromAnEndedSceneReadsAsMissing) {
    TestGame g("ServicesSound");
    g.frames(1);
    g.e().changeScene("Basic");  // a scene without a sound player
    g.frames(2);
    // The handle tests as false once its component is gone, so callers can check it before use.
    EXPECT_FALSE(SoundManager::Instance());
    SoundManager::Instance()->PlayAudio("drop");  // logged, skipped
    EXPECT_TRUE(played(g).empty());
    ASSERT_EQ(g.logs.size(), 1u);
    EXPECT_NE(g.logs[0].find("a destroyed component"), std::string::npos) << g.logs[0];
}

// The hand is two objects: the outer one carries the position and the inner picture is shown or
// hidden. That is why it can move while hidden.
Vec3 handAt(TestGame& g) { return g.obj("HandRoot")->position(); }
bool handShown(TestGame& g) { return g.obj("HandRoot/hand")->activeSelf(); }

TEST(Hand, HiddenAfterStartUpAndMovedWithoutBeingShown) {
    TestGame g("ServicesSound");
    g.frames(1);
    ASSERT_TRUE(Hand::Instance());
    EXPECT_FALSE(handShown(g));
    Hand::Instance()->Reposition({3, -2, 0});
    EXPECT_FALSE(handShown(g)) << "a hidden hand stays hidden at its new place";
    EXPECT_EQ(handAt(g), (Vec3{3, -2, 0}));
    Hand::Instance()->ShowHand();
    EXPECT_TRUE(handShown(g));
    EXPECT_EQ(g.obj("HandRoot/hand")->position(), (Vec3{3, -2, 0})) << "the picture goes with the outer object";

    auto ev = g.eventsOf("hand");
    // Just the two calls made here are traced. Hiding the hand at start-up leaves no hand event.
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0]["action"], "reposition");
    EXPECT_EQ(ev[1]["action"], "show");
    EXPECT_EQ(ev[1]["x"], 3.0);
    EXPECT_EQ(ev[1]["y"], -2.0);
}

TEST(Hand, ShowingAShownHandOrHidingAHiddenOneChangesNothing) {
    TestGame g("ServicesSound");
    g.frames(1);
    // Counted after start-up, so the hiding done there is not part of the difference.
    size_t before = g.eventsOf("active").size();
    Hand::Instance()->HideHand();
    EXPECT_FALSE(handShown(g));
    Hand::Instance()->ShowHand();
    Hand::Instance()->ShowHand();
    EXPECT_TRUE(handShown(g));
    EXPECT_EQ(g.eventsOf("active").size(), before + 1) << "only the one real change";
    // Showing and hiding leave the hand at the place the scene gave it.
    EXPECT_EQ(handAt(g), (Vec3{1, 2, 0}));
}

TEST(Hand, HandPosGoesToTheMarkerTheLevelProvides) {
    Hand::setMarkerSource(nullptr);  // a supermarket played earlier in this program leaves its own behind
    TestGame g("ServicesSound");
    g.frames(1);
    Hand::Instance()->handPos();
    EXPECT_EQ(handAt(g), (Vec3{1, 2, 0})) << "no level has told the hand where its marker is";
    EXPECT_EQ(g.logs.size(), 1u);

    // The source is a function that is called when the hand needs it, so the marker is looked up
    // in the scene running at that moment.
    Hand::setMarkerSource([] { return Engine::current()->find("Marker"); });
    Hand::Instance()->handPos();
    // The source is shared by the whole program and outlasts this game. It is cleared before the
    // checks, so an assertion that ends the test early cannot leave it set for later tests.
    Hand::setMarkerSource(nullptr);
    EXPECT_EQ(handAt(g), (Vec3{-4, -1, 0}));
    EXPECT_FALSE(handShown(g));
    auto hands = g.eventsOf("hand");
    ASSERT_FALSE(hands.empty());
    EXPECT_EQ(hands.back()["action"], "reposition");
}

}  // namespace
}  // namespace yt::test
