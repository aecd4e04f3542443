// The lunchbox level on the game's own content, played through real pointer
// input at 60 frames a second: the whole level checked against its rules to
// the frame, the screen-aspect rule, what can be pressed when, contacts with
// anything but the lunchbox, and what a packed item does and looks like.
#include <gtest/gtest.h>

#include <cmath>

#include "levels/lunchbox/tiffen_drag.h"
#include "levels/lunchbox_rules.h"
#include "support/case_name.h"
#include "support/fixture.h"

namespace yt::test {
namespace {

struct Lunchbox : GameScene {
    explicit Lunchbox(int w = 1920, int h = 1080) : GameScene("Lunchbox", w, h) {}
    static std::string item(int k) { return "Level/item" + std::to_string(k); }
    // Packs item k as a child does: onto the lunchbox, a moment held, let go;
    // then waits until the packed animation is over.
    void pack(int k) {
        carry(item(k), screenOf("Level/Lunchbox"));
        frames(10);
        release();
        frames(40);
    }
    void playToTheEnd() {
        until({{"ev", "flag"}, {"object", item(1)}, {"flag", "b1"}});
        for (int k = 1; k <= 3; ++k) {
            frames(20);  // the child sees it wiggle
            pack(k);
            if (k < 3) until({{"ev", "flag"}, {"object", item(k + 1)}, {"flag", "b1"}});
        }
        until({{"ev", "flag"}, {"flag", "levelUpIn"}});
        frames(60);
    }
};

float signedZ(const SceneObject& o) {
    float z = o.localRotation().zDegrees();
    return z > 180 ? z - 360 : z;
}

TEST(LunchboxLevel, PlayedToTheLevelUpMenuWithEveryStepOnItsFrame) {
    Lunchbox g;
    g.playToTheEnd();
    expectLunchboxPlayed(g.events);
    // The hint hand is only shown while an item is held, where the scene put it.
    auto hands = g.eventsOf("hand");
    EXPECT_FALSE(hands.empty());
    for (const auto& h : hands) {
        EXPECT_FLOAT_EQ(h["x"].get<float>(), 3.7f);
        EXPECT_FLOAT_EQ(h["y"].get<float>(), -1.2f);
    }
    EXPECT_EQ(g.count({{"ev", "sequence"}, {"class", "tiffenManager"}}), 3u) << "one sequence a packed item";
    EXPECT_EQ(g.count({{"ev", "sound"}, {"name", "Congratulations"}}), 1u);
    for (const std::string& line : g.logs) EXPECT_NE(line.rfind("content error", 0), 0u) << line;
}

// The end: the lid shuts with its click before the level-up board, the packed
// lunch is inside (hidden under it), and the child at the table takes the box,
// shadow and all, so nothing is left on the table; the child laughed at each item.
TEST(LunchboxLevel, TheLidClicksShutAndTheChildTakesTheBoxBeforeTheBoard) {
    Lunchbox g;
    g.playToTheEnd();
    auto at = [&](const nlohmann::json& pattern) { return findEvent(g.events, pattern); };
    long shut = at({{"ev", "state"}, {"object", "Level/Lunchbox/Lid"}, {"state", "shut"}, {"by", "flag"}});
    long click = at({{"ev", "sound"}, {"action", "play"}, {"name", "lid_click"}});
    long taken = at({{"ev", "state"}, {"object", "Level/Lunchbox"}, {"state", "taken"}});
    long board = at({{"ev", "flag"}, {"flag", "levelUpIn"}});
    ASSERT_GE(shut, 0);
    ASSERT_GE(click, 0);
    ASSERT_GE(board, 0);
    EXPECT_LT(shut, click);
    EXPECT_LT(click, taken);
    EXPECT_LT(taken, board);
    EXPECT_GE(at({{"ev", "state"}, {"object", "Level/Kid"}, {"state", "take"}}), 0);
    EXPECT_EQ(g.count({{"ev", "sound"}, {"name", "lid_click"}}), 1u);
    // It clicks when the lid has come down, not when it starts to close.
    EXPECT_GE(frameAt(g.events, click) - frameAt(g.events, shut), 15);
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(g.obj(Lunchbox::item(k))->activeInHierarchy()) << k;
    EXPECT_FALSE(g.obj("Level/Shadow")->activeInHierarchy());
    EXPECT_EQ(g.obj("Level/Lunchbox/Lid")->sprite()->sprite->name, "lunchbox_lid_shut");
    Vec2 lo, hi;
    g.obj("Level/Kid")->sprite()->bounds(lo, hi);
    Vec3 box = g.obj("Level/Lunchbox")->position();
    EXPECT_TRUE(box.x > lo.x && box.x < hi.x && box.y > lo.y && box.y < hi.y) << "the box is in the child's hands";
    EXPECT_EQ(g.count({{"ev", "state"}, {"object", "Level/Kid"}, {"state", "cheer"}, {"by", "play"}}), 2u)
        << "a laugh for each of the first two items";
}

class Aspect : public ::testing::TestWithParam<ScreenShape> {};

// Only moveObj1 (the whole layout) moves, to x 0.3; the items still land in
// their compartments and the hint hand still points into the box.
TEST_P(Aspect, ScreensTwiceAsWideAsHighMoveTheLayoutAsOne) {
    const ScreenShape& s = GetParam();
    Lunchbox g(s.w, s.h);
    Vec3 before = g.obj("Level")->position();
    g.frames(1);
    EXPECT_EQ(g.obj("Level")->position(), s.moves ? (Vec3{0.3f, 0, 0}) : before);
    EXPECT_EQ(g.obj("Background")->position(), (Vec3{0, 0, 0})) << "moveObj2 is read by nothing";
    g.until({{"ev", "flag"}, {"object", Lunchbox::item(1)}, {"flag", "b1"}});
    g.pack(1);
    Vec3 inBox = g.obj(Lunchbox::item(1))->position() - g.obj("Level/Lunchbox")->position();
    EXPECT_NEAR(inBox.x, -1.9f, 1e-4) << "in the left compartment";
    EXPECT_NEAR(inBox.y, -0.49f, 1e-4);
    Vec3 hand = g.obj("Hand")->position();
    EXPECT_TRUE(g.obj("Level/Lunchbox")->trigger()->contains({hand.x, hand.y})) << "the hand points into the box";
}

INSTANTIATE_TEST_SUITE_P(
    Lunchbox, Aspect,
    ::testing::Values(ScreenShape{"1920x1080", 1920, 1080, false}, ScreenShape{"2160x1080", 2160, 1080, true},
                      ScreenShape{"2159x1080", 2159, 1080, false}, ScreenShape{"3240x1080", 3240, 1080, true},
                      ScreenShape{"1080x1920 upright", 1080, 1920, false}, ScreenShape{"1440x1080", 1440, 1080, false}),
    CaseName());

// All three box triggers are off in the scene: no press reaches an item
// before StartItem, 2 s (frame 120) after start-up. Input comes first in a
// frame, so frame 121 is the first a press can reach item1; item2 and item3
// wait for their turn.
TEST(LunchboxLevel, NothingCanBePressedBeforeItsTurn) {
    for (int64_t frame : {0, 60, 119, 120}) {
        for (int k = 1; k <= 3; ++k) {
            Lunchbox g;
            g.toFrame(frame);
            Vec3 home = g.obj(Lunchbox::item(k))->position();
            g.carry(Lunchbox::item(k), g.e().worldToScreen({0, 2, 0}), 5);
            EXPECT_TRUE(g.eventsOf("press").empty()) << "item" << k << " pressed in frame " << frame;
            EXPECT_EQ(g.obj(Lunchbox::item(k))->position(), home);
            EXPECT_TRUE(g.eventsOf("hand").empty()) << "no hand without a press";
        }
    }
    {  // item1 is ready; the others are not
        Lunchbox g;
        g.toFrame(150);
        for (int k : {2, 3}) {
            g.press(g.screenOf(Lunchbox::item(k)));
            g.frames(1);
            g.release();
            g.frames(1);
            EXPECT_TRUE(g.eventsOf("press").empty()) << "item" << k << " before its turn";
        }
    }
    Lunchbox g;
    g.toFrame(121);
    g.press(g.screenOf(Lunchbox::item(1)));
    g.frames(1);
    auto presses = g.eventsOf("press");
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0]["object"], Lunchbox::item(1));
    EXPECT_EQ(presses[0]["frame"], 121);
}

struct Touch {
    const char* what;
    const char* tag;   // of the object item1 is carried onto
    const char* name;  // item1's object name meanwhile
    bool packs;
};

void PrintTo(const Touch& t, std::ostream* os) { *os << t.what; }

class Contact : public ::testing::TestWithParam<Touch> {};

// The table compares the other object's tag and the item's own name exactly;
// anything else leaves the item in the child's hand, still draggable, and
// home when let go.
TEST_P(Contact, OnlyTheLunchboxTagAndTheItemsOwnNamePack) {
    const Touch& c = GetParam();
    Lunchbox g;
    SceneObject& other = g.e().createObject("Other");
    other.setTag(c.tag);
    other.setPosition({-3, 2, 0});
    other.add<BoxTrigger>();
    g.toFrame(130);
    SceneObject& item = *g.obj(Lunchbox::item(1));
    item.setName(c.name);
    Vec3 home = item.position();
    g.carry(item.path(), g.e().worldToScreen({-3, 2, 0}));
    ASSERT_EQ(g.count({{"ev", "contact"}, {"other", "Other"}, {"tag", c.tag}}), 1u) << "the item reached it";

    EXPECT_EQ(g.count({{"ev", "flag"}, {"flag", "b2"}}), c.packs ? 1u : 0u);
    EXPECT_EQ(g.count({{"ev", "sequence"}, {"class", "tiffenManager"}}), c.packs ? 1u : 0u);
    EXPECT_EQ(item.trigger()->enabled(), !c.packs);
    EXPECT_EQ(item.get<tiffenDrag>()->isStop, c.packs);
    Vec3 there = item.position();
    g.moveTo(g.e().worldToScreen({-1, 3, 0}));
    g.frames(1);
    if (c.packs) {
        EXPECT_EQ(item.position(), there) << "packed: it stays";
        return;
    }
    EXPECT_NEAR(item.position().x, -1, 1e-3) << "still in the hand";
    g.release();
    g.frames(90);
    EXPECT_EQ(item.position(), home) << "let go there, it goes home";
    g.carry(item.path(), g.e().worldToScreen({-5, 3, 0}));
    EXPECT_EQ(g.eventsOf("press").size(), 2u) << "and can be taken again";
    EXPECT_NEAR(item.position().x, -5, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Lunchbox, Contact,
                         ::testing::Values(Touch{"black", "black", "item1", false},
                                           Touch{"untagged", "", "item1", false},
                                           Touch{"Tiffen", "Tiffen", "item1", false},
                                           Touch{"tiffen by Item1", "tiffen", "Item1", false},
                                           Touch{"tiffen by item4", "tiffen", "item4", false},
                                           Touch{"tiffen by item1", "tiffen", "item1", true}),
                         CaseName());

// From its contact with the box a packed item stays put while the child
// still holds it and cannot be pressed again. Its flag "b2", set while the
// drag kept its state machine off, is kept and plays the packed animation
// when the release switches the machine on: it rises over its compartment in
// front of the box, drops in behind the box's front wall and settles there,
// turning back the short way from the tilt it was carried with.
TEST(LunchboxLevel, APackedItemStaysPutAndDropsIntoItsCompartmentOnRelease) {
    Lunchbox g;
    // Taken up as its wiggle leans it left (the ready clip tilts it to -6 degrees).
    g.toFrame(120 + 36);
    SceneObject& item = *g.obj(Lunchbox::item(1));
    Ref<StateMachine> m = item.animator();
    g.carry(Lunchbox::item(1), g.screenOf("Level/Lunchbox"));
    ASSERT_EQ(g.count({{"ev", "contact"}, {"object", Lunchbox::item(1)}, {"tag", "tiffen"}}), 1u);
    EXPECT_LT(signedZ(item), -1) << "carried leaning left";
    int front = g.obj("Level/Lunchbox/Front")->drawOrder(), back = g.obj("Level/Lunchbox")->drawOrder();
    EXPECT_GT(item.drawOrder(), front) << "carried in front of the box";
    EXPECT_GT(item.drawOrder(), g.obj(Lunchbox::item(2))->drawOrder()) << "and of the items still waiting";

    Vec3 there = item.position();
    for (Vec2 p : {Vec2{100, 100}, Vec2{1800, 900}, g.screenOf("Level/Lunchbox")}) {
        g.moveTo(p);
        g.frames(5);
        EXPECT_EQ(item.position(), there) << "the pointer no longer moves it";
    }
    EXPECT_FALSE(m->enabled());
    EXPECT_TRUE(m->flag("b2")) << "the flag is kept while the machine is off";
    EXPECT_EQ(m->state(), "ready");

    g.release();
    g.frames(1);
    EXPECT_EQ(m->state(), "packed");
    const float cx = 1.6f, cy = -1.54f;  // the left compartment, in the layout
    for (int i = 0; i < 40; ++i) {
        Vec3 p = item.localPosition();
        EXPECT_LE(std::fabs(signedZ(item)), 6.5f) << "frame " << i << " of the packing";
        if (item.drawOrder() < front) {
            EXPECT_NEAR(p.x, cx, 1e-3) << "behind the front wall only once over its compartment, frame " << i;
        }
        g.frames(1);
    }
    EXPECT_EQ(item.localPosition(), (Vec3{cx, cy, 0}));
    EXPECT_EQ(item.localScale(), (Vec3{0.7f, 0.7f, 1}));
    EXPECT_GT(item.drawOrder(), back);
    EXPECT_LT(item.drawOrder(), front) << "between the box's back and its front";

    g.press(g.e().worldToScreen(item.position()));
    g.frames(1);
    g.moveTo({100, 100});
    g.frames(3);
    g.release();
    g.frames(1);
    EXPECT_EQ(g.count({{"ev", "press"}, {"object", Lunchbox::item(1)}}), 1u) << "never pressed again";
    EXPECT_EQ(item.localPosition(), (Vec3{cx, cy, 0}));
    EXPECT_EQ(g.count({{"ev", "sequence"}, {"class", "tiffenManager"}}), 1u);
}

// The menu hides the more-games strip whatever the scene did with it before.
TEST(LunchboxLevel, TheLevelUpMenuHidesMoreGamesEvenWhenItWasHiddenAlready) {
    for (bool shown : {true, false}) {
        Lunchbox g;
        g.frames(1);
        g.obj("Canvas/MoreGames")->setActive(shown);
        g.playToTheEnd();
        EXPECT_FALSE(g.obj("Canvas/MoreGames")->activeSelf());
        EXPECT_TRUE(g.obj("Canvas/LevelUpMenu")->activeSelf());
        EXPECT_EQ(g.obj("Canvas/LevelUpMenu/LevelUpImage")->animator()->state(), "in");
    }
}

}  // namespace
}  // namespace yt::test
