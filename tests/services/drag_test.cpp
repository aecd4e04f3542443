// The draggable items, driven through real pointer input: glide timings,
// the draw order on arrival, a press during a glide making a new home, the
// flags through which contact handlers steer an item, and the dress-up
// accessory that follows the pointer until it is put down.
#include <gtest/gtest.h>

#include "levels/burger/item_drag.h"
#include "levels/dressup/dress_up_move.h"
#include "levels/supermarket/shop_drag.h"
#include "platform/members.h"
#include "support/fixture.h"

namespace yt {

// A two-row contact table as a level writes one: "black" sends the item home
// at once, "target" accepts the drop.
class DropRule : public Component {
    YT_CLASS(DropRule, Component)
public:
    void onContact(SceneObject& other) override {
        bool home = other.tag() == "black", accept = other.tag() == "target";
        if (!home && !accept) return;
        if (Ref<ItemDrag> i = self()->get<ItemDrag>()) {
            i->workEnd = true;
            i->isDone = i->isDone || home;
        } else if (Ref<ContactDrag> c = self()->get<ContactDrag>()) {
            c->isStop = true;
            c->isDone = c->isDone || home;
        }
        if (home) self()->trigger()->disable();
    }
};
YT_COMPONENT(DropRule);

namespace test {
namespace {

struct DragGame : TestGame {
    DragGame() : TestGame("ServicesDrag") { frames(1); }
    Vec2 at(float x, float y) { return e().worldToScreen({x, y, 0}); }
    Vec3 pos(const std::string& path) { return obj(path)->position(); }
    // Presses at the object's centre, drags to (x, y) and holds there for a frame.
    void grabAndMove(const std::string& path, float x, float y) {
        press(screenOf(path));
        frames(1);
        moveTo(at(x, y));
        frames(1);
    }
    // Frames in which the object comes closer to `home`, until it is exactly there.
    int glideFrames(const std::string& path, Vec3 home) {
        int n = 0;
        float d = (pos(path) - home).magnitude();
        for (int i = 0; i < 300 && !(pos(path) == home); ++i) {
            frames(1);
            float now = (pos(path) - home).magnitude();
            if (now < d) ++n;
            d = now;
        }
        return pos(path) == home ? n : -1;
    }
    std::vector<int> ordersOf(const std::string& path) {
        std::vector<int> out;
        for (auto& ev : eventsOf("order"))
            if (ev["object"] == path) out.push_back(ev["order"]);
        return out;
    }
    int pressesOn(const std::string& path) {
        int n = 0;
        for (auto& ev : eventsOf("press")) n += ev["object"] == path;
        return n;
    }
};

Ref<ItemDrag> item(DragGame& g) { return g.obj("Item")->get<ItemDrag>(); }

struct GlideCase {
    const char* item;
    bool sentByContact;  // else a plain release sends it
    int frames;          // at 60 frames a second
};
void PrintTo(const GlideCase& c, std::ostream* os) { *os << c.item; }

class Glide : public ::testing::TestWithParam<GlideCase> {};

// Every item starts 3.5 units left of its black box's edge: ItemDrag glides at
// 7 units a second (0.5 s), the others at 10 (0.35 s).
TEST_P(Glide, HomeFromThreeAndAHalfUnitsAtTheClassSpeed) {
    const GlideCase& c = GetParam();
    DragGame g;
    Vec3 home = g.pos(c.item);
    g.grabAndMove(c.item, home.x + 3.5f, home.y);
    if (!c.sentByContact) g.release();
    EXPECT_EQ(g.glideFrames(c.item, home), c.frames);
}

INSTANTIATE_TEST_SUITE_P(Items, Glide,
                         ::testing::Values(GlideCase{"Item", false, 30}, GlideCase{"Shop", true, 21},
                                           GlideCase{"Nug", true, 21}, GlideCase{"Tiffen", true, 21}),
                         [](const auto& info) { return std::string(info.param.item); });

TEST(ItemDrag, ArrivesWithExactlyTheDrawOrderItHadBeforeThePress) {
    for (int before : {7, 0, -5, 100, 250}) {
        DragGame g;
        g.obj("Item")->sprite()->order = before;
        g.grabAndMove("Item", 0.5f, 3);
        EXPECT_EQ(g.obj("Item")->drawOrder(), 100) << "drawn above the scene while held";
        g.release();
        g.frames(30);
        EXPECT_EQ(g.obj("Item")->drawOrder(), before);
        EXPECT_EQ(g.ordersOf("Item"), (std::vector<int>{100, before}));
        EXPECT_FALSE(item(g)->isDone);
    }
}

TEST(ItemDrag, ShowsTheHandWhileHeldAndStopsTheDropSoundOnRelease) {
    DragGame g;
    g.grabAndMove("Item", 0.5f, 3);
    EXPECT_TRUE(g.obj("HandRoot/hand")->activeSelf());
    EXPECT_EQ(g.pos("HandRoot"), (Vec3{0, 4, 0})) << "wherever the level last put it";
    EXPECT_FALSE(g.obj("Item")->clip()->playing()) << "its own animation holds still while carried";
    EXPECT_FALSE(g.obj("Item")->animator()->enabled());
    g.release();
    g.frames(1);
    EXPECT_FALSE(g.obj("HandRoot/hand")->activeSelf());
    auto sounds = g.eventsOf("sound");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0]["action"], "stop");
    EXPECT_EQ(sounds[0]["name"], "drop");
    EXPECT_TRUE(matches(sounds[1], {{"action", "play"}, {"name", "boing"}})) << "let go where nothing takes it";
    g.seconds(DragItem::kShakeSeconds);
    EXPECT_TRUE(g.obj("Item")->clip()->playing()) << "its animation again once it has shaken its head";
    EXPECT_TRUE(g.obj("Item")->animator()->enabled());
}

TEST(ItemDrag, APressDuringTheGlideMakesThatSpotTheNewHome) {
    DragGame g;
    g.grabAndMove("Item", 0.5f, 3);
    g.release();
    g.frames(10);
    Vec3 caught = g.pos("Item");
    ASSERT_LT(caught.x, 0.5f);
    ASSERT_GT(caught.x, -3.0f);
    g.press(g.screenOf("Item"));
    g.frames(1);
    EXPECT_EQ(g.pos("Item"), caught) << "the glide stops in the frame of the press";
    g.frames(4);
    EXPECT_NEAR(g.pos("Item").x, caught.x, 1e-4);
    EXPECT_NEAR(item(g)->startPos.x, caught.x, 1e-6);
    g.moveTo(g.at(2, 3));
    g.frames(1);
    g.release();
    EXPECT_GT(g.glideFrames("Item", item(g)->startPos), 0);
    EXPECT_NEAR(g.pos("Item").x, caught.x, 1e-4) << "back to where it was caught, not to the old home";
    EXPECT_EQ(g.pos("Item").z, 2.0f) << "its depth is never touched";
    EXPECT_EQ(g.obj("Item")->drawOrder(), 7) << "the order from before it was first lifted, not the lifted 100";
}

TEST(ItemDrag, GlidingHomeAfterAPlainReleaseItCanStillBeAccepted) {
    DragGame g;
    g.obj("Plate")->show();  // between the release point and home
    g.grabAndMove("Item", 0.5f, 3);
    EXPECT_FALSE(item(g)->workEnd) << "jumped over the plate: no contact";
    g.release();
    g.frames(15);
    EXPECT_TRUE(item(g)->workEnd) << "its box trigger stays on during a plain glide home";
    EXPECT_EQ(g.eventsOf("contact").size(), 2u);
    g.frames(15);
    EXPECT_EQ(g.pos("Item"), (Vec3{-3, 3, 2}));
    EXPECT_FALSE(item(g)->workEnd) << "cleared on arrival";
}

TEST(ItemDrag, SentHomeByAContactItGlidesEvenWhileHeldAndCannotBePressedOnTheWay) {
    DragGame g;
    g.grabAndMove("Item", 7, 3);  // onto the black box
    EXPECT_TRUE(item(g)->workEnd);
    EXPECT_TRUE(item(g)->isDone);
    EXPECT_FALSE(g.obj("Item")->trigger()->enabled());
    float lastX = g.pos("Item").x;
    for (int i = 0; i < 20; ++i) {  // the pointer keeps moving: drags change nothing
        g.moveTo(g.at(6 - i * 0.1f, -4));
        g.frames(1);
        EXPECT_TRUE(item(g)->isDone);
        EXPECT_LT(g.pos("Item").x, lastX);
        EXPECT_EQ(g.pos("Item").y, 3.0f);
        lastX = g.pos("Item").x;
    }
    g.release();
    g.frames(1);
    g.press(g.screenOf("Item"));  // its trigger is off: nothing to press
    g.frames(1);
    g.release();
    g.frames(1);
    EXPECT_EQ(g.pressesOn("Item"), 1) << "only the first press";
    EXPECT_EQ(g.eventsOf("contact").size(), 2u) << "passed nothing on the way";
    g.frames(80);
    EXPECT_EQ(g.pos("Item"), (Vec3{-3, 3, 2}));
    EXPECT_TRUE(g.obj("Item")->trigger()->enabled());
    EXPECT_FALSE(item(g)->workEnd);
    g.press(g.screenOf("Item"));
    g.frames(1);
    EXPECT_EQ(g.pressesOn("Item"), 2) << "pressable again once home";
}

struct DragRuleCase {
    bool isStop, workEnd;
    bool follows;      // the item's centre goes to the pointer
    bool isDoneAfter;  // isDone was true before the drag
};
void PrintTo(const DragRuleCase& c, std::ostream* os) { *os << "isStop " << c.isStop << " workEnd " << c.workEnd; }

class ItemDragRules : public ::testing::TestWithParam<DragRuleCase> {};

TEST_P(ItemDragRules, WorkEndIgnoresDragsEntirelyIsStopOnlyKeepsThePlace) {
    const DragRuleCase& c = GetParam();
    DragGame g;
    g.grabAndMove("Item", 0.5f, 3);  // away from home, so a glide has somewhere to go
    item(g)->isStop = c.isStop;
    item(g)->workEnd = c.workEnd;
    item(g)->isDone = true;
    g.moveTo(g.at(-6, -4));
    g.frames(1);
    EXPECT_EQ((g.pos("Item") - Vec3{-6, -4, 2}).magnitude() < 1e-3f, c.follows);
    EXPECT_EQ(item(g)->isDone, c.isDoneAfter);
}

INSTANTIATE_TEST_SUITE_P(Flags, ItemDragRules,
                         ::testing::Values(DragRuleCase{false, false, true, false},
                                           DragRuleCase{true, false, false, false},
                                           DragRuleCase{false, true, false, true},
                                           DragRuleCase{true, true, false, true}));

TEST(ItemDrag, GrabbedOffCentreTheCentreJumpsUnderThePointer) {
    DragGame g;
    g.press(g.at(-2.7f, 3.3f));
    g.frames(1);
    EXPECT_EQ(g.pos("Item"), (Vec3{-3, 3, 2})) << "no drag in the frame of the press";
    g.frames(1);
    EXPECT_NEAR(g.pos("Item").x, -2.7f, 1e-4);
    EXPECT_NEAR(g.pos("Item").y, 3.3f, 1e-4);
}

TEST(ItemDrag, HidingItFreezesTheGlideUntilItIsShownAgain) {
    DragGame g;
    g.grabAndMove("Item", 0.5f, 3);
    g.release();
    g.frames(5);
    Vec3 frozen = g.pos("Item");
    g.obj("Item")->hide();
    g.frames(60);
    EXPECT_EQ(g.pos("Item"), frozen);
    g.obj("Item")->show();
    g.frames(26);
    EXPECT_EQ(g.pos("Item"), (Vec3{-3, 3, 2}));
}

// Let go where nothing takes it, an item goes home as a "black" area sends
// it: its box off on the way, so it can neither be pressed nor be taken by a
// target it passes over, and pressable again at home.
TEST(ContactDrag, ReleasedWhereNothingTakesItItGlidesHomeAndCanBeTakenAgain) {
    for (const char* path : {"Shop", "Nug", "Tiffen"}) {
        DragGame g;
        Vec3 home = g.pos(path);
        g.grabAndMove(path, 1, home.y);
        g.release();
        g.frames(1);
        EXPECT_FALSE(g.obj("HandRoot/hand")->activeSelf());
        EXPECT_FALSE(g.obj(path)->trigger()->enabled()) << path << ": off while it glides";
        g.press(g.at(g.pos(path).x, home.y));
        g.frames(1);
        g.release();
        EXPECT_EQ(g.pressesOn(path), 1) << path << ": not pressable on the way";
        EXPECT_GT(g.glideFrames(path, home), 0) << path;
        EXPECT_TRUE(g.obj(path)->trigger()->enabled());
        Ref<ContactDrag> d = g.obj(path)->get<ContactDrag>();
        EXPECT_FALSE(d->isStop);
        EXPECT_FALSE(d->isDone);
        g.grabAndMove(path, 1, home.y);
        EXPECT_EQ(g.pressesOn(path), 2) << path << ": taken again at home";
    }
}

TEST(ContactDrag, OnlyShopDragTouchesTheDrawOrder) {
    DragGame g;
    for (const char* path : {"Shop", "Nug", "Tiffen"}) {
        g.grabAndMove(path, 7, g.pos(path).y);
        g.release();
        g.frames(30);
    }
    EXPECT_EQ(g.ordersOf("Shop"), (std::vector<int>{13, 13, 13})) << "press, release, arrival: a fixed 13";
    EXPECT_TRUE(g.ordersOf("Nug").empty());
    EXPECT_TRUE(g.ordersOf("Tiffen").empty());
}

TEST(ShopDrag, WithSpriteCheckThePressKeepsTheOrderAndArrivalTakesTheLastStoredOne) {
    DragGame g;
    Ref<ShopDrag> shop = g.obj("Shop")->get<ShopDrag>();
    shop->spriteCheck = true;
    g.grabAndMove("Shop", 7, 1);
    EXPECT_EQ(g.obj("Shop")->drawOrder(), 4);
    g.release();
    g.frames(30);
    EXPECT_EQ(g.obj("Shop")->drawOrder(), 0) << "never pressed with spriteCheck off: order is still 0";

    shop->spriteCheck = false;
    g.grabAndMove("Shop", 1, 1);
    g.release();
    g.frames(1);
    shop->spriteCheck = true;
    g.grabAndMove("Shop", 7, 1);
    g.release();
    g.frames(60);
    EXPECT_EQ(g.obj("Shop")->drawOrder(), 13);
}

TEST(DressUpMove, FollowsThePointerFromTheMomentItIsShownUntilOneRelease) {
    DragGame g;
    g.obj("HandRoot/hand")->show();
    g.moveTo(g.at(2, -2));
    g.frames(3);
    EXPECT_EQ(g.pos("Dress"), (Vec3{-6, -4, 3})) << "hidden: it does nothing";
    g.obj("Dress")->show();
    g.frames(2);
    EXPECT_FALSE(g.obj("HandRoot/hand")->activeSelf()) << "its start-up hides the hint hand";
    EXPECT_NEAR(g.pos("Dress").x, 2, 1e-4) << "without being pressed";
    EXPECT_NEAR(g.pos("Dress").y, -2, 1e-4);
    EXPECT_EQ(g.pos("Dress").z, 3.0f);
    g.moveTo(g.at(0, -3));
    g.frames(1);
    EXPECT_NEAR(g.pos("Dress").x, 0, 1e-4);
    g.press(g.at(0, -3));
    g.frames(1);
    g.release();
    g.frames(1);
    EXPECT_TRUE(g.obj("Dress")->get<DressUpMove>()->isDone);
    g.moveTo(g.at(-5, 2));
    g.frames(5);
    EXPECT_NEAR(g.pos("Dress").x, 0, 1e-4) << "put down for good";
    EXPECT_NEAR(g.pos("Dress").y, -3, 1e-4);
}

}  // namespace
}  // namespace test
}  // namespace yt

namespace yt::test {
namespace {

struct Reach {
    float x, y;  // world units: where the finger goes down
    bool tapToPlay;
    const char* pressed;  // "" for nothing
};

// A 1 x 1 box of a draggable takes presses in a fingertip's 1.6 x 1.6 around
// it; between two such boxes a press goes to the nearer, and a box that takes
// no presses (the "black" one) is not grown. Tapping to play, anything within
// 2 units of a draggable's box reaches it.
TEST(PressArea, SmallBoxesTakePressesInAFingertipsBoxAndTappingReachesTwoUnits) {
    const Reach cases[] = {
        {4.25f, 1, false, "Shop"},    {4.35f, 1, false, ""}, {3.5f, 1.75f, false, "Shop"}, {3.5f, 0.1f, false, ""},
        {3.5f, -0.25f, false, "Nug"}, {8.25f, 1, false, ""}, {3.5f, 0.1f, true, "Shop"},   {5.9f, 1, true, "Shop"},
        {6.1f, 1, true, ""},          {8.25f, 1, true, ""},
    };
    for (const Reach& c : cases) {
        DragGame g;
        if (c.tapToPlay) g.e().settings().set("tapToPlay", "true");
        g.press(g.at(c.x, c.y));
        g.frames(1);
        g.release();
        g.frames(1);
        auto presses = g.eventsOf("press");
        std::string got = presses.empty() ? "" : presses[0]["object"].get<std::string>();
        EXPECT_EQ(got, c.pressed) << "at (" << c.x << ", " << c.y << ")" << (c.tapToPlay ? " tapping to play" : "");
    }
}

}  // namespace
}  // namespace yt::test
