// The burger kitchen on the game's own content, played through real pointer
// input at 60 frames a second: the whole level against its rules to the
// frame, the screen-aspect rule, what can be pressed when, the stove timer's
// edges, the pan while fried food waits in it, the contact tables row by row,
// the taps, and leaving the level.
#include <gtest/gtest.h>

#include "levels/burger/add_on_drag.h"
#include "levels/burger/item_drag.h"
#include "levels/burger/item_touch.h"
#include "levels/burger/level2_manager.h"
#include "levels/burger_rules.h"
#include "support/case_name.h"
#include "support/fixture.h"

namespace yt::test {
namespace {

using namespace burger;

struct Burger : GameScene {
    explicit Burger(int w = 1920, int h = 1080) : GameScene("Burger", w, h) {}

    // Steps frames until a new event matches; its frame, or -1.
    int64_t next(const J& pattern, double seconds = 30) {
        size_t seen = events.size();
        for (int i = 0; i <= seconds * 60; ++i, frames(1))
            for (; seen < events.size(); ++seen)
                if (matches(events[seen], pattern)) return events[seen]["frame"].get<int64_t>();
        return -1;
    }
    // Steps frames until the n-th such event has happened (at most 30 s).
    bool waitFor(const J& pattern, size_t n = 1) {
        size_t seen = 0, found = 0;
        for (int i = 0; i <= 30 * 60; ++i, frames(1))
            for (; seen < events.size(); ++seen)
                if (matches(events[seen], pattern) && ++found >= n) return true;
        return false;
    }
    // As a child does: waits until it is ready (and sees it a moment), takes
    // it onto the target, holds it there a moment and lets go.
    void drop(const std::string& item, const J& ready, const std::string& target) {
        ASSERT_TRUE(waitFor(ready)) << "never ready: " << ready.dump();
        frames(20);
        carry(item, screenOf(target));
        frames(10);
        release();
        frames(30);
    }
    void tap(const std::string& path, const J& ready, size_t n = 1) {
        ASSERT_TRUE(waitFor(ready, n)) << "never ready: " << ready.dump();
        frames(20);
        click(path);
    }
    // The child's steps, in order; playTo(n) goes on up to the n-th.
    void playTo(int n) {
        int k = 0;
        auto step = [&](auto&& f) {
            if (++k > played && k <= n) {
                f();
                played = k;
            }
        };
        step([&] { drop(kOil, flag(kOil, "b1"), kPan); });
        step([&] { drop(kEgg, flag(kEgg, "b1"), kPan); });
        step([&] { drop(kPanEgg, flag(kPanEgg, "oil2"), "Kitchen/Cart"); });
        step([&] { drop(kBread, flag(kBread, "b1"), "Kitchen/Toaster"); });
        step([&] { drop(kMeat, flag(kMeat, "b1"), kPan); });
        step([&] { drop(kPanMeat, flag(kPanMeat, "oil2"), "Kitchen/trolli"); });
        for (int v = 1; v <= 3; ++v) {
            step([&] { drop(veg(v), flag(veg(v), "b1"), kTray); });
            step([&] { tap(kKnife, state(kKnife, "knife1"), static_cast<size_t>(v)); });
        }
        step([&] { drop(kMakerBread, flag(kMakerBread, "b1"), kTray); });
        step([&] { tap(kTrayBread, trig(kTrayBread, true)); });
        step([&] { drop(kMeatPlate, flag(kMeatPlate, "b1"), kTray); });
        step([&] { tap(kKetchup, trig(kKetchup, true)); });
        for (int i = 0; i < 3; ++i) step([&] { drop(addOn(i), trig(addOn(i), true), kTray); });
        if (n >= kSteps) { ASSERT_TRUE(waitFor(flag("Canvas/LevelUpMenu/LevelUpImage", "levelUpIn"))); }
    }
    int played = 0;
    static constexpr int kSteps = 19;
    Ref<Level2Manager> manager() { return obj("Manager")->get<Level2Manager>(); }
    float fill() { return manager()->rotate1->fillAmount; }
};

J shownTimer(bool on) { return shown(kTimer, on); }

TEST(BurgerLevel, PlayedFromTheOilToTheLevelUpMenuWithEveryStepOnItsFrame) {
    Burger g;
    g.playTo(Burger::kSteps);
    expectBurgerPlayed(g.events);
    EXPECT_TRUE(g.contentErrors().empty()) << g.contentErrors().front();

    for (const char* s :
         {"eggBaked", "eggDone",    "eggBaked1", "breadMake",  "meatBaked",  "meatDone",   "meatBaked1",
          "vegi1",    "vegi2",      "vegi3",     "vegi2Start", "vegi3Start", "vegi4Start", "makerBread1",
          "Bred1",    "meatPlate1", "Ketchuo",   "AdOn1",      "AdOn2",      "AdOn3"})
        EXPECT_EQ(g.count(manager(s)), 1u) << s;
    for (const char* s : {"vegi1", "vegi2", "vegi3"}) EXPECT_EQ(g.count(seq("ItemTouch", s)), 1u) << s;
    EXPECT_EQ(g.count(seq("ItemDrag", "ExitItem")), 1u);
    EXPECT_EQ(g.count(play("Congratulations")), 1u);

    // The hint hand stands only where the scene and the script put it.
    const std::vector<std::pair<float, float>> spots = {
        {-2.99f, -1.65f}, {5.89f, -2.65f}, {-5.29f, -1.35f}, {5.09f, -2.65f}, {0.5f, -2.2f}};
    for (const J& h : g.eventsOf("hand")) {
        std::pair<float, float> at{h["x"].get<float>(), h["y"].get<float>()};
        EXPECT_NE(std::find(spots.begin(), spots.end(), at), spots.end()) << h.dump();
    }
    // Dropped on the tray, a vegetable leaves the hand to the release: it stays
    // shown until the child lets go.
    for (int k = 1; k <= 3; ++k) {
        long c = findEvent(g.events, contact(veg(k), "Tray"));
        long hide = findEvent(g.events, hand("hide"), static_cast<size_t>(c));
        long release = findEvent(g.events, {{"ev", "release"}, {"object", veg(k)}}, static_cast<size_t>(c));
        EXPECT_GT(frameAt(g.events, hide), frameAt(g.events, c)) << veg(k);
        EXPECT_EQ(frameAt(g.events, hide), frameAt(g.events, release)) << veg(k);
    }
}

// Seen as a child sees it: at the end the burger stands finished on the tray
// with its ketchup, the three add-ons beside it, the fried egg on its plate.
TEST(BurgerLevel, AtTheEndTheFinishedBurgerStandsOnTheTray) {
    Burger g;
    g.playTo(Burger::kSteps);
    Vec3 bottom = g.obj(layer(3))->position();
    for (int i = 0; i < 6; ++i) {
        SceneObject& l = *g.obj(layer(i));
        EXPECT_TRUE(l.activeInHierarchy()) << l.path();
        EXPECT_EQ(l.localPosition(), i == 5 ? (Vec3{-0.02999997f, 0.15f, 0}) : (Vec3{0, 0, 0})) << l.path();
        EXPECT_NEAR(l.position().x, bottom.x + (i == 5 ? -0.03f : 0), 1e-4) << "one on the other: " << l.path();
        if (i != 3) { EXPECT_GT(l.position().y, bottom.y) << "above the bottom bun: " << l.path(); }
        EXPECT_GT(l.drawOrder(), g.obj(kTray)->drawOrder()) << l.path();
    }
    EXPECT_GT(g.obj(layer(5))->drawOrder(), g.obj(layer(4))->drawOrder()) << "the top of the bun over the meat";
    EXPECT_EQ(g.obj(kBurger + "ketchupItem")->localScale(), (Vec3{1, 1, 1})) << "the ketchup has spread";
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(g.obj(sand(i))->activeInHierarchy());
        EXPECT_FALSE(g.obj(addOn(i))->activeInHierarchy());
        Vec3 p = g.obj(sand(i))->position();
        EXPECT_TRUE(g.obj(kTray)->trigger()->contains({p.x, p.y})) << "on the tray: " << sand(i);
    }
    EXPECT_TRUE(g.obj(kEggPlate)->activeInHierarchy());
    EXPECT_EQ(g.obj(kMakerBread)->sprite()->sprite->name, "burger_bun_toasted");
    EXPECT_EQ(g.obj(kKnife)->drawOrder(), 12);
    EXPECT_FALSE(g.obj(kKnife)->get<ItemTouch>()) << "the knife's tap is gone";
    EXPECT_FALSE(g.obj(kTrayBread)->get<itemTouch1>()) << "and the bread's";
}

// Cut, each vegetable lands on the tray: its foot on the tray's paper inside
// the rim (in the tray picture, 92 to 488 of 580 px across and 58 to 170 of
// 250 px down), and clear of the bottom bun that comes onto the tray next.
TEST(BurgerLevel, TheCutVegetablesStandOnTheTrayNotOnItsRim) {
    Burger g;
    g.playTo(12);  // the third cut
    g.seconds(5);
    g.playTo(13);  // the toast onto the tray
    g.seconds(1);
    Vec2 lo, hi;
    g.obj(kTray)->sprite()->bounds(lo, hi);
    const float sx = (hi.x - lo.x) / 580, sy = (hi.y - lo.y) / 250;
    const Vec2 paperLo{lo.x + 92 * sx, hi.y - 170 * sy}, paperHi{lo.x + 488 * sx, hi.y - 58 * sy};
    Vec2 bunLo, bunHi;
    ASSERT_TRUE(g.obj(kTrayBread)->activeInHierarchy());
    g.obj(kTrayBread)->sprite()->bounds(bunLo, bunHi);
    float foot = hi.y;  // the pile's: the tomato and the cucumber stand on the lettuce
    for (int i = 0; i < 3; ++i) {
        SceneObject& piece = *g.obj(layer(i));
        ASSERT_TRUE(piece.activeInHierarchy()) << piece.path();
        Vec2 a, b;
        piece.sprite()->bounds(a, b);
        EXPECT_GE(a.x, paperLo.x) << piece.path();
        EXPECT_LE(b.x, paperHi.x) << piece.path();
        foot = std::min(foot, a.y);
    }
    EXPECT_GT(foot, paperLo.y);
    EXPECT_LT(foot, paperHi.y) << "below the back rim";
    EXPECT_GE(foot, bunHi.y - 0.1f) << "behind the bottom bun, not over it";
}

class BurgerAspect : public ::testing::TestWithParam<ScreenShape> {};

// On screens at least twice as wide as high the oil, the plate of add-ons,
// Mommy and the effects move to their wide places; the banner is asked for on
// every screen; the hint hand's spots still land on what they point at.
TEST_P(BurgerAspect, VeryWideScreensMoveFourObjectsAndEveryScreenGetsTheBanner) {
    const ScreenShape& s = GetParam();
    Burger g(s.w, s.h);
    // Opened from another scene, as a child comes to it, so that the ad
    // manager's banner exists when the level asks for it.
    g.frames(1);
    g.e().changeScene("Burger");
    g.frames(1);
    size_t reopened = static_cast<size_t>(findEvent(g.events, {{"ev", "scene"}, {"name", "Burger"}}, 1));
    const std::vector<std::pair<const char*, Vec3>> moves = {{"eatItems", {1.73f, 0, 0}},
                                                             {"tableItems", {0.99f, 0, 0}},
                                                             {"Kitchen/Mommy", {-5.17f, -1.844f, 0}},
                                                             {"effects", {0.43f, 0, 0}}};
    const std::vector<Vec3> inTheScene = {{0, 0, 0}, {0, 0, 0}, {-6.16f, -1.844f, 0}, {0, 0, 0}};
    for (size_t i = 0; i < moves.size(); ++i)
        EXPECT_EQ(g.obj(moves[i].first)->position(), s.moves ? moves[i].second : inTheScene[i]) << moves[i].first;
    EXPECT_EQ(countEvents(Events(g.events.begin() + static_cast<long>(reopened), g.events.end()),
                          {{"ev", "banner"}, {"action", "show"}}),
              1u);
    for (auto [spot, target] :
         std::vector<std::pair<Vec2, const char*>>{{{-2.99f, -1.65f}, "Kitchen/fryPan"},
                                                   {{5.89f, -2.65f}, "Kitchen/Cart"},
                                                   {{-5.29f, -1.35f}, "Kitchen/Toaster"},
                                                   {{5.09f, -2.65f}, "Kitchen/trolli"},
                                                   {{0.5f, -2.2f}, "Kitchen/Tray"},
                                                   {{0.5f, -2.2f}, "Kitchen/Tray/Burger/Slot3/bunBottom"}})
        EXPECT_TRUE(g.obj(target)->trigger()->contains(spot)) << target;
    g.playTo(1);
    EXPECT_EQ(g.count(seq("ItemDrag", "ExitItem")), 1u) << "the oil still reaches the pan";
}

INSTANTIATE_TEST_SUITE_P(Burger, BurgerAspect,
                         ::testing::Values(ScreenShape{"1920x1080", 1920, 1080, false},
                                           ScreenShape{"2160x1080", 2160, 1080, true},
                                           ScreenShape{"2159x1080", 2159, 1080, false},
                                           ScreenShape{"1080x1920 upright", 1080, 1920, false}),
                         CaseName());

// Every box trigger of the food is off in the scene: no press reaches anything
// before startItem, 2 s (frame 120) after start-up, and then only the oil.
// Input comes first in a frame, so frame 121 is the first a press can reach it.
TEST(BurgerLevel, NothingCanBeTakenInTheFirstTwoSeconds) {
    const std::vector<std::string> all = {kOil, kEgg, kBread, kMeat, veg(1), veg(2), veg(3), kKnife, kKetchup};
    for (int64_t frame : {0, 60, 119, 120}) {
        Burger g;
        g.toFrame(frame);
        for (const std::string& item : all) {
            Vec3 home = g.obj(item)->position();
            g.carry(item, g.screenOf(kPan), 5);
            g.release();
            g.frames(1);
            EXPECT_EQ(g.obj(item)->position(), home) << item << " in frame " << frame;
        }
        EXPECT_TRUE(g.eventsOf("press").empty()) << "frame " << frame;
        EXPECT_TRUE(g.eventsOf("hand").empty()) << "no hand without a press";
    }
    Burger g;
    g.toFrame(121);
    g.press(g.screenOf(kOil));
    g.frames(1);
    auto presses = g.eventsOf("press");
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0]["object"], kOil);
    EXPECT_EQ(presses[0]["frame"], 121);
    g.release();
    g.frames(1);
    for (const std::string& item : {kEgg, kBread, kMeat, veg(1), kKnife, kKetchup}) g.click(item);
    EXPECT_EQ(g.eventsOf("press").size(), 1u) << "the others wait for their turn";
}

// The bar drains a tenth a second and is gone when 99 per cent of it has
// drained: 9.9 s (594 frames) after it was shown, once; it is full again for
// the meat.
TEST(BurgerStoveTimer, TheBarIsGoneAfterNineSecondsAndANineTenthsOnceAndFullAgainForTheMeat) {
    Burger g;
    g.playTo(2);
    int64_t shown = g.next(shownTimer(true));
    ASSERT_GE(shown, 0);
    g.frames(1);
    EXPECT_NEAR(g.fill(), 1 - 1.0f / 600, 1e-5) << "drained from the next frame on";
    int64_t gone = g.next(shownTimer(false), 12);
    EXPECT_EQ(gone - shown, 594);
    EXPECT_EQ(g.frameOf("sequence", {{"name", "eggDone"}}), gone) << "eggDone starts in that frame";
    EXPECT_EQ(g.fill(), 1.0f) << "and the bar is left full";
    EXPECT_FALSE(g.manager()->stove1);
    g.seconds(20);
    EXPECT_EQ(g.count(manager("eggDone")), 1u);
    EXPECT_EQ(g.count(shownTimer(false)), 1u);
    g.playTo(5);  // on to the meat in the pan
    ASSERT_GE(g.next(shownTimer(true)), 0);
    EXPECT_EQ(g.fill(), 1.0f) << "full when it shows again";
    int64_t meatShown = g.frame();
    EXPECT_EQ(g.next(shownTimer(false), 12) - meatShown, 594);
}

// A frame long enough to drain the bar from above 0.01 past 0 ends the timer
// in that frame, with the fill at 0 before it is put back to full.
TEST(BurgerStoveTimer, OneLongFramePastZeroEndsTheTimerInThatFrame) {
    Burger g;
    g.playTo(2);
    ASSERT_GE(g.next(shownTimer(true)), 0);
    while (g.fill() > 0.03f) g.frames(1);
    ASSERT_GT(g.fill(), 0.01f);
    g.e().frame(secondsToTicks(0.5));  // a long frame: 0.05 of drain
    EXPECT_EQ(g.count(manager("eggDone")), 1u);
    EXPECT_FALSE(g.obj(kTimer)->activeSelf());
    EXPECT_EQ(g.fill(), 1.0f);
    EXPECT_FALSE(g.manager()->stove1);
    g.frames(60);
    EXPECT_EQ(g.count(manager("eggDone")), 1u) << "once";
}

// From the last step of eggDone to eggBaked1, and from the last of meatDone to
// meatBaked1, the pan takes nothing: the oil, put back into it meanwhile, does
// not pour. Once the fried food is out it takes the oil again, which then
// pours once more.
TEST(BurgerLevel, ThePanTakesNothingWhileFriedFoodWaitsInIt) {
    Burger g;
    g.playTo(2);
    ASSERT_GE(g.next(flag(kPanEgg, "oil2")), 0);
    auto pourInto = [&](const char* why) {
        SCOPED_TRACE(why);
        size_t before = g.count(contact(kOil, "fryPan"));
        g.carry(kOil, g.screenOf(kPan));
        g.frames(5);
        g.release();
        g.seconds(4);  // poured (or not), and home again
        return g.count(contact(kOil, "fryPan")) - before;
    };
    EXPECT_FALSE(g.obj(kPan)->trigger()->enabled());
    EXPECT_EQ(pourInto("the fried egg waits"), 0u);
    EXPECT_EQ(g.count(seq("ItemDrag", "ExitItem")), 1u);
    g.playTo(3);  // the fried egg onto its plate
    g.seconds(1);
    EXPECT_TRUE(g.obj(kPan)->trigger()->enabled());
    EXPECT_EQ(pourInto("the egg is out"), 1u);
    EXPECT_EQ(g.count(seq("ItemDrag", "ExitItem")), 2u) << "a further drop runs ExitItem once more";
}

// Touching the area tagged "black" sends an item home at once, even while the
// child still holds it; it cannot be taken again until it is home.
TEST(BurgerLevel, TheWallSendsFoodHomeEvenWhileItIsHeld) {
    Burger g;
    g.toFrame(130);
    Vec3 home = g.obj(kOil)->position();
    g.carry(kOil, g.e().worldToScreen({-9, 1.5f, 0}), 10);
    g.moveTo(g.e().worldToScreen({-9, 3, 0}));
    g.frames(1);
    ASSERT_EQ(g.count(contact(kOil, "black")), 1u);
    EXPECT_FALSE(g.obj(kOil)->trigger()->enabled());
    Ref<ItemDrag> oil = g.obj(kOil)->get<ItemDrag>();
    EXPECT_TRUE(oil->workEnd);
    EXPECT_TRUE(oil->isDone);
    float away = (g.obj(kOil)->position() - home).magnitude();
    g.frames(10);
    EXPECT_NEAR((g.obj(kOil)->position() - home).magnitude(), away - 10 * 7.0f / 60, 1e-3)
        << "on its way home at 7 units a second, though still held";
    g.release();
    g.frames(1);
    g.click(kOil);
    EXPECT_EQ(g.eventsOf("press").size(), 1u) << "not pressable on its way";
    g.seconds(1);
    EXPECT_EQ(g.obj(kOil)->position(), home);
    EXPECT_TRUE(g.obj(kOil)->trigger()->enabled());
    EXPECT_EQ(g.count(seq("ItemDrag", "ExitItem")), 0u);
    g.click(kOil);
    EXPECT_EQ(g.eventsOf("press").size(), 2u) << "home, it can be taken again";
}

// The knife answers a tap only once a vegetable lies on the tray ready to be
// cut, once for each; after the bread is on the tray it is only a knife.
TEST(BurgerLevel, TheKnifeCutsOnlyAVegetableLyingReadyOnTheTray) {
    Burger g;
    g.playTo(6);  // up to the fried meat on its plate
    g.click(kKnife);
    g.seconds(3);  // the lettuce is ready
    g.click(kKnife);
    g.playTo(7);      // the lettuce on the tray
    g.click(kKnife);  // while it hops on
    g.seconds(2);
    g.click(kKnife);  // 1.5 s later the one to cut is there, but the knife not yet
    EXPECT_EQ(g.count(press(kKnife)), 0u);
    EXPECT_EQ(g.count({{"ev", "sequence"}, {"class", "ItemTouch"}}), 0u);
    g.playTo(8);      // the tap once the knife is ready
    g.click(kKnife);  // the second tap finds its box trigger off
    EXPECT_EQ(g.count(press(kKnife)), 1u);
    EXPECT_EQ(g.count(seq("ItemTouch", "vegi1")), 1u);
    g.playTo(Burger::kSteps);
    g.click(kKnife);
    EXPECT_EQ(g.count(press(kKnife)), 3u) << "one tap a vegetable";
    EXPECT_EQ(g.count({{"ev", "sequence"}, {"class", "ItemTouch"}}), 3u);
}

// The knife's flags: a tap runs every armed one (false) and disarms it; with
// none armed it only switches the knife's box trigger off.
TEST(BurgerLevel, AKnifeTapWithNothingArmedOnlySwitchesItsTriggerOff) {
    Burger g;
    g.frames(1);
    Ref<ItemTouch> knife = g.obj(kKnife)->get<ItemTouch>();
    knife->veg1 = true;
    knife->setEnabled(true);
    g.obj(kKnife)->trigger()->enable();
    g.click(kKnife);
    EXPECT_EQ(g.count(press(kKnife)), 1u);
    EXPECT_FALSE(g.obj(kKnife)->trigger()->enabled());
    EXPECT_EQ(g.count({{"ev", "sequence"}}),
              g.count(seq("AdsXMLLoader", "DownloadAndSaveXML")) + g.count(seq("XMLLoader", "DownloadAndSaveXML1")));
    EXPECT_EQ(g.count(play("knife")), 0u);
}

// A second tap on the bread on the tray does nothing; every tap on the
// ketchup starts Ketchuo anew, each run with its own celebration 5 s later.
TEST(BurgerLevel, TheTrayBreadTakesOneTapTheKetchupEveryTap) {
    Burger g;
    g.frames(1);
    g.obj(kTrayBread)->show();
    g.obj(kTrayBread)->trigger()->enable();
    for (int i = 0; i < 3; ++i) g.click(kTrayBread);
    EXPECT_EQ(g.count(press(kTrayBread)), 3u);
    EXPECT_EQ(g.count(manager("Bred1")), 1u);

    g.obj(kKetchup)->setFlag("b1");
    g.seconds(1);
    g.obj(kKetchup)->get<itemTouch2>()->setEnabled(true);
    g.obj(kKetchup)->trigger()->enable();
    for (int i = 0; i < 3; ++i) {
        g.click(kKetchup);
        g.seconds(0.5);
    }
    g.seconds(7);
    EXPECT_EQ(g.count(manager("Ketchuo")), 3u);
    Events taps = g.find("press", {{"object", kKetchup}});
    Events praise = g.find("sound", {{"action", "play"}, {"name", "completion"}});
    ASSERT_EQ(taps.size(), 3u);
    ASSERT_EQ(praise.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(praise[i]["frame"].get<int64_t>() - taps[i]["frame"].get<int64_t>(), 300) << "run " << i;
}

struct Drop {
    const char* what;
    const char* tag;     // of the object the oil is carried onto
    const char* name;    // the oil's object name meanwhile
    const char* starts;  // the sequence started, if any
    bool hidesHand;
    enum { Follows, Stays, GoesHome } then;  // while still held
};
void PrintTo(const Drop& d, std::ostream* os) { *os << d.what; }

class BurgerItemDrops : public ::testing::TestWithParam<Drop> {};

// Each row of ItemDrag's table, and contacts that match none: the other
// object's tag and the item's own name, compared exactly.
TEST_P(BurgerItemDrops, EachRowStartsItsSequenceAndNothingElseDoes) {
    const Drop& d = GetParam();
    Burger g;
    SceneObject& other = g.e().createObject("Other");
    other.setTag(d.tag);
    other.setPosition({-8, 0, 0});
    other.add<BoxTrigger>();
    g.toFrame(130);
    SceneObject& item = *g.obj(kOil);
    item.setName(d.name);
    g.carry(item.path(), g.e().worldToScreen({-8, 0, 0}));
    ASSERT_EQ(g.count({{"ev", "contact"}, {"other", "Other"}, {"tag", d.tag}}), 1u) << "it reached it";

    size_t started = g.count({{"ev", "sequence"}, {"class", {"Level2Manager", "ItemDrag"}}});
    EXPECT_EQ(started, d.starts ? 1u : 0u);
    if (d.starts) { EXPECT_EQ(g.count({{"ev", "sequence"}, {"name", d.starts}}), 1u) << d.starts; }
    EXPECT_EQ(g.count(hand("hide")), d.hidesHand ? 1u : 0u);
    Ref<ItemDrag> drag = item.get<ItemDrag>();
    EXPECT_EQ(drag->workEnd, d.then != Drop::Follows);
    // Sent home it switches its own box trigger off; the oil's row switches off the manager's oil, itself.
    bool off = d.then == Drop::GoesHome || (d.starts && std::string(d.starts) == "ExitItem");
    EXPECT_EQ(item.trigger()->enabled(), !off);
    Vec3 there = item.position(), home = g.obj("tableItems")->position() + Vec3{-10.9f, -5.2f, 0};
    g.moveTo(g.e().worldToScreen({-7, -1, 0}));
    g.frames(1);
    if (d.then == Drop::Follows) { EXPECT_NEAR(item.position().x, -7, 1e-3) << "still in the hand"; }
    if (d.then == Drop::Stays) { EXPECT_EQ(item.position(), there) << "taken: it stays"; }
    if (d.then == Drop::GoesHome) {
        EXPECT_NEAR((item.position() - home).magnitude(), (there - home).magnitude() - 7.0f / 60, 1e-3)
            << "home at once";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Burger, BurgerItemDrops,
    ::testing::Values(Drop{"fryPan by oil", "fryPan", "oil", "ExitItem", false, Drop::Stays},
                      Drop{"black by oil", "black", "oil", nullptr, false, Drop::GoesHome},
                      Drop{"black by anything", "black", "bowl", nullptr, false, Drop::GoesHome},
                      Drop{"fryPan by egg", "fryPan", "egg", "eggBaked", true, Drop::Stays},
                      Drop{"Cart by fryPanEgg", "Cart", "fryPanEgg", "eggBaked1", true, Drop::Stays},
                      Drop{"sandwitch by bread", "sandwitch", "bread", "breadMake", true, Drop::Stays},
                      Drop{"fryPan by meat", "fryPan", "meat", "meatBaked", true, Drop::Stays},
                      Drop{"trolli by fryPanMeat", "trolli", "fryPanMeat", "meatBaked1", true, Drop::Follows},
                      Drop{"Tray by veg1", "Tray", "veg1", "vegi1", false, Drop::Stays},
                      Drop{"Tray by veg2", "Tray", "veg2", "vegi2", false, Drop::Stays},
                      Drop{"Tray by veg3", "Tray", "veg3", "vegi3", false, Drop::Stays},
                      Drop{"Tray by makerBread", "Tray", "makerBread", "makerBread1", true, Drop::Follows},
                      Drop{"Tray by meatPlate", "Tray", "meatPlate", "meatPlate1", true, Drop::Stays},
                      Drop{"FryPan by oil", "FryPan", "oil", nullptr, false, Drop::Follows},
                      Drop{"fryPan by Oil", "fryPan", "Oil", nullptr, false, Drop::Follows},
                      Drop{"fryPan by egg with a blank", "fryPan", "egg ", nullptr, false, Drop::Follows},
                      Drop{"Tray by egg", "Tray", "egg", nullptr, false, Drop::Follows},
                      Drop{"Cart by fryPanMeat", "Cart", "fryPanMeat", nullptr, false, Drop::Follows},
                      Drop{"trolli by fryPanEgg", "trolli", "fryPanEgg", nullptr, false, Drop::Follows},
                      Drop{"tray by veg1", "tray", "veg1", nullptr, false, Drop::Follows},
                      Drop{"untagged by meat", "", "meat", nullptr, false, Drop::Follows}),
    CaseName());

// Rows 7 and 11 make the item vanish in the frame of the contact, with a burst.
TEST(BurgerLevel, TheFriedMeatAndTheToastVanishInTheFrameOfTheirDrop) {
    Burger g;
    g.playTo(6);
    long c = findEvent(g.events, contact(kPanMeat, "trolli"));
    ASSERT_GE(c, 0);
    expectAfter(g.events, c, g.events[static_cast<size_t>(c)], 0, shown(kPanMeat, false));
    expectAfter(g.events, c, g.events[static_cast<size_t>(c)], 0, burst(kBurst));
    g.playTo(13);
    c = findEvent(g.events, contact(kMakerBread, "Tray"));
    ASSERT_GE(c, 0);
    expectAfter(g.events, c, g.events[static_cast<size_t>(c)], 0, shown(kMakerBread, false));
    expectAfter(g.events, c, g.events[static_cast<size_t>(c)], 0, burst(kBurst));
}

struct AddOnCase {
    const char* what;
    const char* tag;
    const char* name;
    const char* starts;
};
void PrintTo(const AddOnCase& a, std::ostream* os) { *os << a.what; }

class BurgerAddOns : public ::testing::TestWithParam<AddOnCase> {};

// Only the tray takes an add-on, each by its own name; "black" does nothing to it.
TEST_P(BurgerAddOns, OnlyTheTrayTakesAnAddOnByItsName) {
    const AddOnCase& a = GetParam();
    Burger g;
    SceneObject& other = g.e().createObject("Other");
    other.setTag(a.tag);
    other.setPosition({4, 0.5f, 0});
    other.add<BoxTrigger>();
    g.frames(1);
    g.obj(kPlate)->setFlag("b1");  // the plate comes in
    g.seconds(1);
    SceneObject& item = *g.obj(addOn(0));
    item.get<AddOnDrag>()->setEnabled(true);
    item.trigger()->enable();
    item.setName(a.name);
    g.carry(item.path(), g.e().worldToScreen({4, 0.5f, 0}));
    ASSERT_EQ(g.count({{"ev", "contact"}, {"other", "Other"}, {"tag", a.tag}}), 1u);
    EXPECT_EQ(g.count({{"ev", "sequence"}, {"class", "Level2Manager"}}), a.starts ? 1u : 0u);
    if (a.starts) { EXPECT_EQ(g.count(manager(a.starts)), 1u); }
    EXPECT_EQ(item.get<AddOnDrag>()->workEnd, a.starts != nullptr);
    EXPECT_EQ(g.count(hand("hide")), 0u) << "the release hides the hand";
}

INSTANTIATE_TEST_SUITE_P(Burger, BurgerAddOns,
                         ::testing::Values(AddOnCase{"Tray by adOn1 (1)", "Tray", "adOn1 (1)", "AdOn1"},
                                           AddOnCase{"Tray by adOn1 (2)", "Tray", "adOn1 (2)", "AdOn2"},
                                           AddOnCase{"Tray by adOn1", "Tray", "adOn1", "AdOn3"},
                                           AddOnCase{"Tray by adOn1 (3)", "Tray", "adOn1 (3)", nullptr},
                                           AddOnCase{"Tray by AdOn1", "Tray", "AdOn1", nullptr},
                                           AddOnCase{"tray by adOn1", "tray", "adOn1", nullptr},
                                           AddOnCase{"black by adOn1", "black", "adOn1", nullptr},
                                           AddOnCase{"fryPan by adOn1", "fryPan", "adOn1", nullptr}),
                         CaseName());

// While an add-on is carried the plate's animation holds still (it animates
// the add-ons on it, and would pull the carried one back); from the release
// on it runs again. Carried, the add-on is drawn above everything; home again
// it has the draw order it had before.
TEST(BurgerLevel, ThePlateHoldsStillWhileAnAddOnIsCarried) {
    Burger g;
    g.playTo(16);  // up to the ketchup
    ASSERT_GE(g.next(trig(addOn(0), true)), 0);
    g.frames(20);
    SceneObject& fries = *g.obj(addOn(0));
    Ref<StateMachine> plate = g.obj(kPlate)->animator();
    int before = fries.drawOrder();
    Vec3 home = fries.position();
    g.carry(fries.path(), g.e().worldToScreen({6, 1, 0}));
    EXPECT_FALSE(plate->enabled());
    EXPECT_EQ(plate->state(), "offer1");
    EXPECT_EQ(fries.drawOrder(), 100);
    EXPECT_NEAR(fries.position().x, 6, 1e-3) << "it follows the pointer, not the plate";
    g.release();
    g.frames(1);
    EXPECT_TRUE(plate->enabled());
    g.seconds(2);
    EXPECT_EQ(fries.position(), home);
    EXPECT_EQ(fries.drawOrder(), before) << "home with its own draw order";
    EXPECT_TRUE(fries.trigger()->enabled());
}

// LoadLevel goes through the loader with the banner removed first; LoadLevel1
// changes the scene at once and leaves the banner alone. A sequence still
// waiting ends with the scene.
TEST(BurgerLevel, LeavingTheLevelAndWhatItsWaitingSequencesDoThen) {
    {
        Burger g;
        g.frames(1);
        g.manager()->LoadLevel("Selection");
        long panel = findEvent(g.events, shown("Canvas/Loader/LoadPanel", true));
        ASSERT_GE(panel, 0);
        Events before(g.events.begin(), g.events.begin() + panel);
        EXPECT_EQ(countEvents(before, {{"ev", "banner"}, {"action", "hide"}}), 2u)
            << "removed by the level, then hidden by the loader on its way to the promotion";
    }
    Burger g;
    g.playTo(1);  // the oil poured: ExitItem waits out its 8 s
    size_t hides = g.count({{"ev", "banner"}, {"action", "hide"}});
    g.manager()->LoadLevel1("Selection");
    g.frames(1);
    EXPECT_EQ(g.e().sceneName(), "Selection");
    EXPECT_EQ(g.count({{"ev", "banner"}, {"action", "hide"}}), hides) << "the banner untouched";
    size_t seen = g.events.size();
    g.seconds(10);
    EXPECT_EQ(findEvent(g.events, stop("drop"), seen), -1) << "ExitItem ended with its scene";
    EXPECT_EQ(findEvent(g.events, flag(kEgg, "b1"), seen), -1);
    EXPECT_TRUE(g.contentErrors().empty()) << g.contentErrors().front();
}

}  // namespace
}  // namespace yt::test
