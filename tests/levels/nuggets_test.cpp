// The nuggets kitchen on the game's own content, played through real pointer
// input at 60 frames a second: the whole kitchen against its rules to the
// frame, the screen-aspect rule, where the hint hand and the star burst land,
// what can be pressed when, the stove timer's threshold and its second bar,
// the knife's cuts and the spoon's taps out of turn, and contacts that no row
// of the table takes.
#include <gtest/gtest.h>

#include <cmath>

#include "levels/nuggets/knife_touch.h"
#include "levels/nuggets/level3_manager.h"
#include "levels/nuggets/nug_drag.h"
#include "levels/nuggets/spoon_touch.h"
#include "levels/nuggets_rules.h"
#include "support/case_name.h"
#include "support/fixture.h"

namespace yt::test {
namespace {

using J = nlohmann::json;
const std::string K = "Kitchen/";

struct Kitchen : GameScene {
    explicit Kitchen(int w = 1920, int h = 1080) : GameScene("Nuggets", w, h) {}
    Level3Manager& manager() { return *Level3Manager::Instance(); }
    // Steps frames until a new event matches; its frame, or -1 after `limit` frames.
    int64_t next(const J& pattern, int limit = 1200) {
        size_t seen = events.size();
        for (int i = 0; i <= limit; ++i, frames(1))
            for (; seen < events.size(); ++seen)
                if (matches(events[seen], pattern)) return events[seen]["frame"].get<int64_t>();
        ADD_FAILURE() << "never came: " << pattern.dump();
        return -1;
    }
    // When `item` is ready, carries it onto `target` as a child does: a moment held, let go.
    void drop(const std::string& item, const std::string& target) {
        next({{"ev", "flag"}, {"object", K + item}, {"flag", "b1"}});
        frames(20);
        carry(K + item, screenOf(K + target));
        frames(10);
        release();
        frames(5);
    }
    void tap(const std::string& object) {
        press(screenOf(K + object));
        frames(1);
        release();
        frames(1);
    }
    void tapWhenReady(const std::string& object) {
        next({{"ev", "trigger"}, {"object", K + object}, {"enabled", true}});
        frames(10);
        tap(object);
    }
    void playToTheTick() {
        drop("meatPlate", "keemaMachine");
        for (int k = 0; k < 5; ++k) tapWhenReady("spoon");
        drop("oil", "FryPan");
        drop("plateNug", "FryPan");
        drop("fryPanNug", "plateNug");
        for (int k = 1; k <= 3; ++k) {
            drop("veg" + std::to_string(k), "sideTray");
            tapWhenReady("knife");
        }
        drop("sideTray1", "bowl");
        drop("cream", "bowl");
        next({{"ev", "active"}, {"object", "Canvas/washButton"}, {"value", true}});
        frames(20);
        click("Canvas/washButton");
        drop("potato", "sideTray1");
        tapWhenReady("knife");
        drop("trayItem", "FryPan");
        drop("panFries", "meatPlate");
        next({{"ev", "active"}, {"object", "Canvas/tickBtn"}, {"value", true}});
        frames(20);
    }
};

TEST(NuggetsLevel, CookedFromTheMeatToThePartyTableWithEveryStepOnItsFrame) {
    Kitchen g;
    g.playToTheTick();
    g.click("Canvas/tickBtn");
    g.next({{"ev", "scene"}, {"name", "Level3Part"}}, 200);
    expectNuggetsPlayed(g.events);
    EXPECT_TRUE(g.contentErrors().empty()) << g.contentErrors().front();
    // Each step started once: no drop or tap started its sequence twice.
    for (const char* s :
         {"ExitItem", "StartOil", "NugBake", "NugBakedd", "NugMove", "vegi1", "vegi2", "vegi3", "trayMove", "creamMove",
          "washedd", "potatoMove", "potatoBake", "trayItem1", "friesBakedd", "bakedFries"})
        EXPECT_EQ(g.count({{"ev", "sequence"}, {"class", "Level3Manager"}, {"name", s}}), 1u) << s;
    EXPECT_EQ(g.count({{"ev", "sequence"}, {"class", "spoonTouch"}}), 5u);
    EXPECT_EQ(g.count({{"ev", "sequence"}, {"class", "knifeTouch"}}), 4u);
}

// The kitchen as a child sees it at the end: everything cooked is served.
TEST(NuggetsLevel, AtTheTickTheMealIsOnTheTable) {
    Kitchen g;
    g.playToTheTick();
    Level3Manager& m = g.manager();
    for (ObjectRef n : m.nuggets) {
        EXPECT_TRUE(n->activeInHierarchy());
        EXPECT_EQ(n->sprite()->sprite, m.nugSp) << "fried";
    }
    EXPECT_TRUE(g.obj(K + "meatPlate/fries")->activeInHierarchy());
    EXPECT_TRUE(g.obj(K + "bowl/Fruit")->activeInHierarchy());
    EXPECT_EQ(g.obj(K + "bowl")->animator()->state(), "creamed");
    for (const char* gone : {"fryPanNug", "panFries", "trayItem", "potato", "veg1", "veg2", "veg3", "sideTray"})
        EXPECT_FALSE(g.obj(K + gone)->activeInHierarchy()) << gone;
    EXPECT_FALSE(g.obj("Canvas/timeBar1")->activeSelf());
    EXPECT_FALSE(m.stove1 || m.stove2);
    EXPECT_EQ(g.obj(K + "knife")->drawOrder(), 101) << "above everything since its first cut";
}

class KitchenAspect : public ::testing::TestWithParam<ScreenShape> {};

// On a screen twice as wide as high Mommy and three groups of decoration move,
// in this order, to fixed places; what the hand points at and the items land
// on stays where it is.
TEST_P(KitchenAspect, ScreensTwiceAsWideAsHighMoveMommyAndTheDecoration) {
    const ScreenShape& s = GetParam();
    Kitchen g(s.w, s.h);
    struct Move {
        const char* path;
        Vec3 wide;
    } moves[] = {{"Shelf", {1.73f, 0, 0}},
                 {"Pots", {-5.87f, -2.24f, 0}},
                 {"Mommy", {-4.47f, -1.84f, 0}},
                 {"Rack", {1.03f, 0, 0}}};
    std::vector<Vec3> before;
    for (const Move& mv : moves) before.push_back(g.obj(mv.path)->position());
    Vec3 pan = g.obj(K + "FryPan")->position(), board = g.obj(K + "sideTray")->position();
    g.frames(1);
    for (size_t i = 0; i < std::size(moves); ++i) {
        EXPECT_EQ(g.obj(moves[i].path)->position(), s.moves ? moves[i].wide : before[i]) << moves[i].path;
        EXPECT_NE(before[i], moves[i].wide) << moves[i].path << " is somewhere else on ordinary screens";
    }
    EXPECT_EQ(g.obj(K + "FryPan")->position(), pan);
    EXPECT_EQ(g.obj(K + "sideTray")->position(), board);
}

INSTANTIATE_TEST_SUITE_P(Nuggets, KitchenAspect,
                         ::testing::Values(ScreenShape{"1920x1080", 1920, 1080, false},
                                           ScreenShape{"2160x1080", 2160, 1080, true},
                                           ScreenShape{"2159x1080", 2159, 1080, false},
                                           ScreenShape{"2400x1080", 2400, 1080, true},
                                           ScreenShape{"1080x1920 upright", 1080, 1920, false}),
                         CaseName());

// Each fixed point of the script lands on what it means: the hint hand on the
// target of the drop it is shown for, the star burst (a local position under
// its parent) on what has just been made.
TEST(NuggetsLevel, TheHandAndTheStarBurstLandOnWhatTheyMean) {
    Kitchen g;
    g.frames(1);
    g.obj(K + "bowl")->setFlag("b1");  // the bowl is only there from the third cut on
    g.seconds(1);
    struct Point {
        const char* what;
        Vec2 p;
        bool star;           // a local position of starExp, else a world position of the hand
        const char* target;  // whose box it must be in
    } points[] = {
        {"hand at start: the machine", {10.45f, 2.7f}, false, "keemaMachine"},
        {"hand for the oil and the plate: the pan", {-1.48f, -1.82f}, false, "FryPan"},
        {"hand for the fried nuggets: their plate", {5, -1.82f}, false, "plateNug"},
        {"hand for the first fruit and the potato: the board", {1, -1.58f}, false, "sideTray"},
        {"hand for the other fruits: the board", {1, -2.2f}, false, "sideTray"},
        {"hand for the cut fruit and the cream: the bowl", {7.3f, -2.42f}, false, "bowl"},
        {"hand for the cut potato: the pan", {-1.98f, -1.23f}, false, "FryPan"},
        {"hand for the fries: the meat plate", {5.83f, -2.98f}, false, "meatPlate"},
        {"stars at first: the pan", {-3.32f, -2.9f}, true, "FryPan"},
        {"stars of a cut: the board", {-0.71f, -2.74f}, true, "sideTray"},
        {"stars of the served nuggets: their plate", {3.32f, -2.9f}, true, "plateNug"},
        {"stars of the fries in the pan: the pan", {-3.32f, -2.9f}, true, "FryPan"},
        {"stars of the served fries: the meat plate", {4.32f, -3.9f}, true, "meatPlate"},
    };
    ObjectRef stars = g.obj("Sparkles/starExp");
    EXPECT_EQ(stars->localPosition(), (Vec3{-3.32f, -2.9f, 0})) << "it is first played without being placed";
    Vec3 parent = g.obj("Sparkles")->position();
    for (const Point& pt : points) {
        Vec2 at = pt.star ? Vec2{parent.x + pt.p.x, parent.y + pt.p.y} : pt.p;
        EXPECT_TRUE(g.obj(K + pt.target)->trigger()->contains(at)) << pt.what << " at " << at.x << ", " << at.y;
    }
    EXPECT_EQ(g.obj("Hand")->position(), (Vec3{10.45f, 2.7f, 0}));
    // The wash button: the hand's fingertip on its rim, the glove below it.
    Vec2 lo, hi;
    g.obj("Canvas/washButton")->canvasBox(lo, hi);
    Vec2 tip = g.e().worldToScreen({4.53f, 0.358f, 0});
    Vec2 centre = g.e().worldToScreen({3.9f, 1.0f, 0});
    float radius = (hi.x - lo.x) / 2 * g.obj("Canvas")->get<Canvas>()->scale() * 0.88f;  // the ring, inside the canvas
    float d = std::hypot(tip.x - centre.x, tip.y - centre.y);
    EXPECT_NEAR(d, radius, radius * 0.15f) << "the fingertip touches the button's ring";
}

// No box trigger of an item is on in the scene: nothing is pressed before
// StartLevel, 2 s (frame 120) after start-up, and then only the meat plate.
TEST(NuggetsLevel, NothingCanBePressedBeforeTwoSecondsAndThenOnlyTheMeatPlate) {
    const char* items[] = {"meatPlate", "oil", "veg1", "cream", "potato", "plateNug", "spoon", "knife"};
    for (int64_t frame : {0, 60, 119, 120}) {
        for (const char* item : items) {
            Kitchen g;
            g.toFrame(frame);
            Vec3 home = g.obj(K + item)->position();
            g.carry(K + item, g.e().worldToScreen({0, 3, 0}), 5);
            EXPECT_EQ(g.count({{"ev", "press"}, {"object", K + item}}), 0u) << item << " pressed in frame " << frame;
            EXPECT_EQ(g.obj(K + item)->position(), home) << item;
            EXPECT_TRUE(g.eventsOf("hand").empty()) << "no hand without a press";
        }
    }
    Kitchen g;
    g.toFrame(150);
    for (const char* item : items) {
        g.press(g.screenOf(K + item));
        g.frames(1);
        g.release();
        g.frames(1);
    }
    auto presses = g.eventsOf("press");
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0]["object"], K + "meatPlate");
    EXPECT_EQ(g.count({{"ev", "flag"}, {"flag", "b1"}}), 1u) << "the meat plate is the only thing made ready";
}

// The fill after a frame's drain of 1/600 lands exactly on 0.01, or on the
// next float above it: the first ends the bake in that frame, the other one
// frame later.
TEST(NuggetsLevel, ExactlyAHundredthLeftOnTheBarEndsTheBake) {
    for (bool exact : {true, false}) {
        SCOPED_TRACE(exact ? "exactly 0.01" : "just above 0.01");
        Kitchen g;
        g.frames(2);
        Level3Manager& m = g.manager();
        // The next frame's time, as the engine will take it (the fixed step
        // is whole microseconds: 16666 or 16667).
        float dt =
            static_cast<float>(ticksToSeconds(fixedFrameTime(g.frameNo, 60) - fixedFrameTime(g.frameNo - 1, 60)));
        float drain = (-1 / m.fillValue) * dt;
        float x = 0.01f - drain;  // the fill that drains to 0.01
        while (x + drain < 0.01f) x = std::nextafter(x, 1.0f);
        while (x + drain > 0.01f) x = std::nextafter(x, 0.0f);
        ASSERT_EQ(x + drain, 0.01f);
        if (!exact) x = std::nextafter(x, 1.0f);
        m.rotate1->fillAmount = x;
        m.timeBar1->show();
        m.stove1 = true;
        g.frames(1);
        EXPECT_EQ(g.count({{"ev", "sequence"}, {"name", "NugBakedd"}}), exact ? 1u : 0u);
        EXPECT_EQ(m.stove1, !exact);
        g.frames(1);
        EXPECT_EQ(g.count({{"ev", "sequence"}, {"name", "NugBakedd"}}), 1u) << "exactly once";
        EXPECT_FALSE(g.obj("Canvas/timeBar1")->activeSelf());
        EXPECT_EQ(m.rotate1->fillAmount, 1.0f) << "full again for the next bake";
        g.frames(120);
        EXPECT_EQ(g.count({{"ev", "sequence"}, {"name", "NugBakedd"}}), 1u);
    }
}

// The fries' bar is the nuggets' bar, hidden full when they were done: it
// shows full and runs the same 9.9 s.
TEST(NuggetsLevel, TheFriesBarStartsFullAfterTheNuggets) {
    Kitchen g;
    g.frames(1);
    Level3Manager& m = g.manager();
    m.startSequence("NugBake");
    int64_t on = g.next({{"ev", "active"}, {"object", "Canvas/timeBar1"}, {"value", true}});
    int64_t off = g.next({{"ev", "active"}, {"object", "Canvas/timeBar1"}, {"value", false}});
    EXPECT_EQ(off - on, 594) << "9.9 s";
    EXPECT_EQ(m.rotate1->fillAmount, 1.0f);
    m.startSequence("trayItem1");
    on = g.next({{"ev", "active"}, {"object", "Canvas/timeBar1"}, {"value", true}});
    EXPECT_GE(m.rotate1->fillAmount, 1.0f - 1.0f / 600 - 1e-6f) << "full, or one frame's drain below";
    off = g.next({{"ev", "active"}, {"object", "Canvas/timeBar1"}, {"value", false}});
    EXPECT_EQ(off - on, 594);
    EXPECT_EQ(g.count({{"ev", "sequence"}, {"name", "friesBakedd"}}), 1u);
    EXPECT_EQ(g.count({{"ev", "sequence"}, {"name", "NugBakedd"}}), 1u) << "each timer starts its own follow-up";
}

// The fried picture goes on the pan's nuggets and its first four children,
// however many it has; serving shows every entry of the list, also a sixth.
TEST(NuggetsLevel, FryingChangesFourChildrenAndServingShowsEveryNugget) {
    Kitchen g;
    g.frames(1);
    Level3Manager& m = g.manager();
    SceneObject& extra = g.e().createObject("Extra");
    extra.setParent(m.fryPanNug);
    extra.add<SpriteDisplay>()->sprite = m.friesSp;
    SceneObject& sixth = g.e().createObject("Sixth");
    sixth.add<SpriteDisplay>();
    sixth.setActive(false);
    m.nuggets.push_back(&sixth);
    m.fryPanNug->show();
    m.startSequence("NugBakedd");
    SceneObject& pan = *m.fryPanNug;
    ASSERT_EQ(pan.childCount(), 6u) << "four nuggets, the oil, and the extra one";
    EXPECT_EQ(pan.sprite()->sprite, m.nugSp);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(pan.child(i)->sprite()->sprite, m.nugSp) << "child " << i;
    EXPECT_NE(pan.child(4)->sprite()->sprite, m.nugSp) << "the oil under them";
    EXPECT_EQ(extra.sprite()->sprite, m.friesSp) << "a fifth piece stays as it was";
    m.startSequence("NugMove");
    g.seconds(1.1);
    ASSERT_EQ(m.nuggets.size(), 6u);
    for (ObjectRef n : m.nuggets) {
        EXPECT_TRUE(n->activeSelf()) << n->name();
        EXPECT_EQ(n->sprite()->sprite, m.nugSp) << n->name();
    }
    EXPECT_FALSE(pan.activeSelf());
}

// Which tap makes which cut: only the knife's own flags decide, in order, one
// cut at a time; a tap with none allowed only switches the knife off.
TEST(NuggetsLevel, TheKnifeCutsInOrderAndATapOutOfTurnDoesNothing) {
    Kitchen g;
    g.frames(1);
    Level3Manager& m = g.manager();
    Ref<knifeTouch> knife = m.knife->get<knifeTouch>();
    knife->setEnabled(true);
    g.frames(1);  // its start-up
    auto tapNow = [&] {
        m.knife->trigger()->enable();
        g.tap("knife");
        EXPECT_FALSE(m.knife->trigger()->enabled()) << "every tap switches the knife off";
    };
    auto cuts = [&] { return g.find("sequence", {{"class", "knifeTouch"}}); };
    EXPECT_FALSE(knife->veg1);
    EXPECT_TRUE(knife->veg2 && knife->veg3 && knife->bread1) << "only the first cut allowed at start-up";
    const char* order[] = {"vegi1", "vegi2", "vegi3", "vegi4"};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(order[k]);
        tapNow();
        ASSERT_EQ(cuts().size(), static_cast<size_t>(k + 1));
        EXPECT_EQ(cuts().back()["name"], order[k]);
        g.seconds(1);
        tapNow();  // during the cut: nothing allowed yet
        EXPECT_EQ(cuts().size(), static_cast<size_t>(k + 1)) << "a tap out of turn";
        g.seconds(3.6);  // 4.5 s after the tap the next cut is allowed
    }
    EXPECT_TRUE(knife->veg1 && knife->veg2 && knife->veg3 && knife->bread1);
    tapNow();
    EXPECT_EQ(cuts().size(), 4u) << "after the fourth cut, no more";
    EXPECT_EQ(m.knife->drawOrder(), 101);
}

// The fifth tap makes the oil ready with the fifth nugget; a sixth starts
// nothing and leaves the spoon unpressable.
TEST(NuggetsLevel, TheSpoonFormsFiveNuggetsAndASixthTapStartsNothing) {
    Kitchen g;
    g.frames(1);
    Level3Manager& m = g.manager();
    Ref<spoonTouch> spoon = m.spoon->get<spoonTouch>();
    m.spoon->setPosition({9.81f, -1.37f, 0});
    m.spoon->trigger()->enable();
    for (int k = 1; k <= 5; ++k) {
        g.tap("spoon");
        EXPECT_FALSE(m.spoon->trigger()->enabled());
        g.tap("spoon");  // still busy: not pressable
        EXPECT_EQ(g.count({{"ev", "sequence"}, {"class", "spoonTouch"}}), static_cast<size_t>(k));
        g.next({{"ev", "trigger"}, {"object", K + "spoon"}, {"enabled", true}});
        EXPECT_EQ(spoon->count, k);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(m.nuggets[i]->activeSelf(), i < k) << "nugget " << i + 1;
        EXPECT_EQ(m.oil->trigger()->enabled(), k == 5) << "the oil waits for the fifth";
    }
    EXPECT_TRUE(spoon->endgame);
    EXPECT_FALSE(m.spoon->animator()->enabled());
    EXPECT_EQ(g.obj("Hand")->position(), (Vec3{-1.48f, -1.82f, 0}));
    g.tap("spoon");
    EXPECT_EQ(g.count({{"ev", "sequence"}, {"class", "spoonTouch"}}), 5u) << "the sixth tap starts nothing";
    EXPECT_FALSE(m.spoon->trigger()->enabled());
    g.seconds(8);
    EXPECT_FALSE(m.spoon->trigger()->enabled()) << "and nothing switches it on again";
    EXPECT_EQ(spoon->count, 5);
}

struct Touch {
    const char* what;
    const char* tag;       // of the object the meat plate is carried onto
    const char* name;      // the meat plate's object name meanwhile
    const char* sequence;  // what it starts, or nullptr
    bool stops;            // the item stops following the pointer
    bool ownTriggerOff;    // and its own box trigger goes off at once
};
void PrintTo(const Touch& t, std::ostream* os) { *os << t.what; }

class KitchenContact : public ::testing::TestWithParam<Touch> {};

// Every row compares the other object's tag and the item's own name exactly;
// a contact no row takes leaves the item in the child's hand.
TEST_P(KitchenContact, OnlyTheRowsTagAndNameStartTheStep) {
    const Touch& c = GetParam();
    Kitchen g;
    SceneObject& other = g.e().createObject("Other");
    other.setTag(c.tag);
    other.setPosition({5.2f, 1, 0});  // straight up from the meat plate, over nothing that takes drops
    other.add<BoxTrigger>();
    g.toFrame(130);
    SceneObject& item = *g.obj(K + "meatPlate");
    Vec2 at = g.screenOf(item.path());
    item.setName(c.name);  // its path may now be another object's too: carried from where it is
    Vec2 to = g.e().worldToScreen({5.2f, 1, 0});
    g.press(at);
    g.frames(1);
    for (int i = 1; i <= 20; ++i) {
        g.moveTo({at.x + (to.x - at.x) * i / 20, at.y + (to.y - at.y) * i / 20});
        g.frames(1);
    }
    ASSERT_EQ(g.count({{"ev", "contact"}, {"other", "Other"}, {"tag", c.tag}}), 1u) << "the item reached it";
    auto started = g.find("sequence", {{"class", "Level3Manager"}});
    if (c.sequence) {
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0]["name"], c.sequence);
    } else {
        EXPECT_TRUE(started.empty());
    }
    EXPECT_EQ(item.get<nugDrag>()->isStop, c.stops);
    EXPECT_EQ(item.trigger()->enabled(), !c.ownTriggerOff);
    Vec3 there = item.position();
    g.moveTo(g.e().worldToScreen({3, 2.5f, 0}));
    g.frames(1);
    if (c.stops) {
        EXPECT_EQ(item.position(), there) << "accepted: it no longer follows";
    } else {
        EXPECT_NEAR(item.position().x, 3, 1e-3) << "still in the hand";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Nuggets, KitchenContact,
    ::testing::Values(Touch{"the machine", "sandwitch", "meatPlate", "ExitItem", true, true},
                      Touch{"Sandwitch", "Sandwitch", "meatPlate", nullptr, false, false},
                      Touch{"the pan", "fryPan", "meatPlate", nullptr, false, false},
                      Touch{"untagged", "", "meatPlate", nullptr, false, false},
                      Touch{"the machine by MeatPlate", "sandwitch", "MeatPlate", nullptr, false, false},
                      Touch{"the machine by the nugget plate", "sandwitch", "plateNug", nullptr, false, false},
                      Touch{"the nugget plate in the pan", "fryPan", "plateNug", "NugBake", true, true},
                      Touch{"the pan's nuggets on the plate", "trolli", "fryPanNug", "NugMove", true, false},
                      Touch{"a fruit on the board", "Tray", "veg2", "vegi2", true, false},
                      Touch{"a fruit on the bowl", "Bowl", "veg2", nullptr, false, false},
                      Touch{"the potato on the board", "Tray", "potato", "potatoMove", true, false},
                      Touch{"the cut potato in the pan", "fryPan", "trayItem", "trayItem1", true, false},
                      Touch{"the fries on the cart", "Cart", "panFries", "bakedFries", true, false},
                      Touch{"the fries on the tray", "Tray", "panFries", nullptr, false, false},
                      Touch{"the cream in the bowl", "Bowl", "cream", "creamMove", true, false},
                      Touch{"the board in the bowl", "Bowl", "sideTray1", "trayMove", true, false}),
    CaseName());

// The oil's row acts on the manager's oil, whatever touched the pan under
// that name, and leaves the hint hand to the release.
TEST(NuggetsLevel, TheOilsRowPoursTheManagersOilAndKeepsTheHand) {
    Kitchen g;
    g.toFrame(130);
    SceneObject& item = *g.obj(K + "meatPlate");
    item.setName("oil");
    g.carry(item.path(), g.screenOf(K + "FryPan"));
    EXPECT_EQ(g.count({{"ev", "sequence"}, {"name", "StartOil"}}), 1u);
    EXPECT_TRUE(g.manager().oil->animator()->flag("b2")) << "the oil pours";
    EXPECT_FALSE(g.manager().oil->trigger()->enabled());
    EXPECT_FALSE(item.animator()->flag("b2")) << "not what touched the pan";
    EXPECT_TRUE(item.trigger()->enabled());
    EXPECT_TRUE(item.get<nugDrag>()->isStop);
    EXPECT_EQ(g.count({{"ev", "hand"}, {"action", "hide"}}), 0u) << "the hand stays while it is held";
    g.release();
    g.frames(1);
    EXPECT_EQ(g.count({{"ev", "hand"}, {"action", "hide"}}), 1u) << "and goes at the release";
}

// An item dropped on something tagged "black" glides back to where it was
// taken, its box off on the way, and can be taken again on arrival.
TEST(NuggetsLevel, AnItemDroppedOnBlackGlidesHomeAndCanBeTakenAgain) {
    Kitchen g;
    SceneObject& other = g.e().createObject("Bin");
    other.setTag("black");
    other.setPosition({0, 3, 0});
    other.add<BoxTrigger>();
    g.toFrame(130);
    SceneObject& plate = *g.obj(K + "meatPlate");
    Vec3 home = plate.position();
    g.carry(plate.path(), g.e().worldToScreen({0, 3, 0}));
    EXPECT_EQ(g.count({{"ev", "hand"}, {"action", "hide"}}), 1u) << "hidden at the contact";
    EXPECT_FALSE(plate.trigger()->enabled());
    EXPECT_TRUE(g.find("sequence", {{"class", "Level3Manager"}}).empty());
    g.frames(30);
    EXPECT_NE(plate.position(), home) << "on its way, even while still held";
    g.release();
    g.frames(90);
    EXPECT_EQ(plate.position(), home);
    EXPECT_TRUE(plate.trigger()->enabled());
    g.carry(plate.path(), g.screenOf(K + "keemaMachine"));
    EXPECT_EQ(g.count({{"ev", "sequence"}, {"name", "ExitItem"}}), 1u) << "taken again, and into the machine";
}

// A draggable that the kitchen has switched off (the meat plate once it waits
// for the fries) is a target: pressing it shows no hand and it stays put.
TEST(NuggetsLevel, ASwitchedOffItemDoesNotReactToThePointer) {
    Kitchen g;
    g.toFrame(130);
    SceneObject& plate = *g.obj(K + "meatPlate");
    plate.get<nugDrag>()->setEnabled(false);
    Vec3 home = plate.position();
    g.carry(plate.path(), g.e().worldToScreen({0, 3, 0}));
    g.release();
    g.frames(2);
    EXPECT_TRUE(g.eventsOf("hand").empty());
    EXPECT_EQ(plate.position(), home);
}

// A content error in a list does not crash: one line names it, the step goes on.
TEST(NuggetsLevel, AShortListIsAContentErrorAndTheStepGoesOn) {
    Kitchen g;
    g.frames(1);
    Level3Manager& m = g.manager();
    m.fruit.resize(1);
    m.startSequence("vegi3");
    g.seconds(4);
    m.startSequence("vegi2Start");
    g.seconds(2);
    auto errors = g.contentErrors();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("fruit has no entry 2 (it has 1)"), std::string::npos) << errors.front();
    EXPECT_TRUE(m.knife->trigger()->enabled()) << "the knife was still made ready";
}

}  // namespace
}  // namespace yt::test
