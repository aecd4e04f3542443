// The dress-up level on the game's own content, played through real pointer
// input at 60 frames a second: each category opened, chosen, carried and
// worn; releases, drop areas of another category, the scroll buttons, the
// tick and home; the names of the pressed controls read as indexes.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "levels/dressup/choice_index.h"
#include "levels/dressup/level4_manager.h"
#include "levels/dressup_rules.h"
#include "services/sound_manager.h"
#include "support/case_name.h"
#include "support/fixture.h"

namespace yt::test {
namespace {

struct DressUp : GameScene {
    explicit DressUp(int w = 1920, int h = 1080) : GameScene("DressUp", w, h) {}
    Level4Manager& manager() { return *obj("Manager")->get<Level4Manager>(); }
    static std::string grid(int k) { return "Canvas/Grid" + std::to_string(k); }
    static std::string choice(int k, int i) { return grid(k) + "/Content/" + std::to_string(i); }
    // The category buttons are in once their pop-in (1 s from StartLevel at 2 s) is over.
    void ready() { toFrame(120 + 62); }
    void open(int k) { click("Canvas/GridBtns/" + std::to_string(k)); }
    Vec2 world(Vec3 p) { return e().worldToScreen(p); }
    Vec2 areaOf(int k) const { return screenOf(manager_area(k)); }
    static std::string manager_area(int k) {
        static const char* areas[] = {"Level/HatArea", "Level/BagArea", "Level/NecklaceArea", "Level/GlassesArea"};
        return areas[k];
    }
    std::string spriteOf(const std::string& path) const {
        Ref<SpriteDisplay> s = obj(path)->sprite();
        return s && s->sprite ? s->sprite->name : "";
    }
    // Opens category k, presses choice i (0 to 3 are in sight) and carries the copy onto the drop area of category
    // `onto`; still held.
    void dressWith(int k, int i, int onto) {
        open(k);
        frames(2);
        carry(choice(k, i), areaOf(onto), 20);
    }
};

std::string prefix(int k) {
    static const char* p[] = {"dress_hat_", "dress_bag_", "dress_necklace_", "dress_glasses_"};
    return p[k];
}

// Nothing else invites the first tap: after the buttons come in (2 s) and
// four idle seconds, the first category button wiggles, a press stills it
// and starts the wait again, and once a board is open it never wiggles again.
TEST(DressUpLevel, IdleSecondsBeforeTheFirstTapMakeTheFirstCategoryWiggle) {
    DressUp g;
    Vec3 rest = g.obj("Canvas/GridBtns/0")->localPosition();
    auto tilt = [&] { return std::fabs(g.obj("Canvas/GridBtns/0")->localPosition().x - rest.x); };
    auto wiggledWithin = [&](int frames) {
        float most = 0;
        for (int i = 0; i < frames; ++i, g.frames(1)) most = std::max(most, tilt());
        return most > 3;
    };
    g.toFrame(120);
    EXPECT_FALSE(wiggledWithin(int(Level4Manager::kFirstHint * 60) - 2)) << "not before the idle seconds";
    EXPECT_TRUE(wiggledWithin(60));
    g.press(g.e().worldToScreen({0, -6, 0}));
    g.frames(1);
    g.release();
    EXPECT_FALSE(wiggledWithin(int(Level4Manager::kFirstHint * 60) - 2)) << "a press starts the wait again";
    EXPECT_TRUE(wiggledWithin(60));
    g.open(2);
    EXPECT_FLOAT_EQ(tilt(), 0) << "stilled by the first board";
    g.click("Canvas/Tick");
    EXPECT_FALSE(wiggledWithin(600)) << "never again";
}

TEST(DressUpLevel, PraiseFitsClothesNotFood) {
    DressUp g;
    g.frames(1);
    const auto& praise = SoundManager::Instance()->expressions;
    EXPECT_GE(praise.size(), 4u);
    for (const Ref<AudioSource>& line : praise) {
        ASSERT_TRUE(line);
        EXPECT_NE(line->clip, "yummy");
        EXPECT_NE(line->clip, "so_tasty");
    }
}

TEST(DressUpLevel, TheBannerAtOnceAndTheCategoryButtonsTwoSecondsLater) {
    DressUp g;
    g.frames(1);
    EXPECT_EQ(g.frameOf("banner", {{"action", "show"}}), 0);
    EXPECT_EQ(g.frameOf("particle", {{"object", "Level/StarPart"}, {"action", "stop"}}), 0);
    g.toFrame(119);
    g.click("Canvas/GridBtns/0");
    EXPECT_TRUE(g.eventsOf("click").empty()) << "too small to press before they come in";
    g.until({{"ev", "flag"}, {"object", "Canvas/GridBtns"}, {"flag", "b1"}});
    EXPECT_EQ(g.frameOf("flag", {{"flag", "b1"}}), 120);
    g.ready();
    for (int k = 0; k < 4; ++k)
        EXPECT_FLOAT_EQ(g.obj("Canvas/GridBtns/" + std::to_string(k))->localScale().x, 1) << "button " << k << " in";
    EXPECT_TRUE(g.contentErrors().empty());
}

class WardrobeCategory : public ::testing::TestWithParam<int> {};

// Open, choose, drag, wear: the board and its area open alone, the copy comes
// at the choice with the category's picture and scale and the hint at the
// area; the drop puts the choice on the character in the contact's frame.
TEST_P(WardrobeCategory, OpenChooseDragAndWear) {
    const int k = GetParam();
    const DressCategory& c = kDressCategories[k];
    DressUp g;
    g.ready();
    g.open(k);
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(g.obj(DressUp::grid(j))->activeSelf(), j == k) << "board " << j;
        EXPECT_EQ(g.obj(DressUp::manager_area(j))->activeSelf(), j == k) << "area " << j;
    }
    EXPECT_TRUE(g.obj(DressUp::grid(k) + "/ScrollDown")->activeSelf());
    EXPECT_FALSE(g.obj(DressUp::grid(k) + "/ScrollUp")->activeSelf());
    EXPECT_EQ(g.manager().temp, k);

    const int i = 3;
    Vec2 at = g.screenOf(DressUp::choice(k, i));
    g.press(at);
    g.frames(1);
    SceneObject& copy = *g.obj("dummyDress");
    EXPECT_TRUE(copy.activeSelf());
    EXPECT_EQ(g.spriteOf("dummyDress"), prefix(k) + std::to_string(i));
    float scale = k == 3 ? 0.9f : 0.6f;
    EXPECT_EQ(copy.localScale(), (Vec3{scale, scale, scale}));
    Vec2 shown = g.world(copy.position());
    EXPECT_NEAR(shown.x, at.x, 0.5) << "under the finger";
    EXPECT_NEAR(shown.y, at.y, 0.5);
    EXPECT_FALSE(g.obj(DressUp::grid(k))->activeSelf());
    Vec3 hand = g.obj("Hand")->position();
    EXPECT_FLOAT_EQ(hand.x, c.handX);
    EXPECT_FLOAT_EQ(hand.y, c.handY);
    EXPECT_TRUE(g.obj("Hand/hand")->activeSelf());
    EXPECT_TRUE(g.obj(DressUp::manager_area(k))->trigger()->contains({hand.x, hand.y}))
        << "the hint points at the area";
    Vec3 stars = g.obj("Level/StarPart")->position();
    EXPECT_TRUE(g.obj(DressUp::manager_area(k))->trigger()->contains({stars.x, stars.y}) || k == 0)
        << "the stars burst on the area (for hats, on the cheek just below it)";

    for (int step = 1; step <= 30 && copy.activeSelf(); ++step) {
        Vec2 to = g.areaOf(k);
        g.moveTo({at.x + (to.x - at.x) * step / 30, at.y + (to.y - at.y) * step / 30});
        g.frames(1);
    }
    ASSERT_EQ(g.count({{"ev", "contact"}, {"object", "dummyDress"}, {"tag", c.area}}), 1u);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_TRUE(g.obj(c.worn)->activeSelf());
    EXPECT_EQ(g.spriteOf(c.worn), prefix(k) + std::to_string(i));
    EXPECT_FALSE(g.obj("Hand/hand")->activeSelf());
    g.release();
    g.frames(1);
    EXPECT_EQ(expectDressUpRules(g.events), 1u);
    EXPECT_TRUE(g.contentErrors().empty());
}

std::string categoryName(const ::testing::TestParamInfo<int>& p) {
    static const char* names[] = {"Hats", "Bags", "Necklaces", "Glasses"};
    return names[p.param];
}

INSTANTIATE_TEST_SUITE_P(DressUp, WardrobeCategory, ::testing::Values(0, 1, 2, 3), categoryName);

// The copy is out of the way from the first frame: touching the child or the
// room before any choice presses nothing, and the first choice's copy still
// follows the finger, with its hint shown.
TEST(DressUpLevel, TouchingTheRoomFirstLeavesTheCopyReadyToFollow) {
    DressUp g;
    g.frames(1);
    EXPECT_FALSE(g.obj("dummyDress")->activeSelf());
    EXPECT_TRUE(g.contentErrors().empty()) << "its start-up came after the hint hand's";
    g.ready();
    g.carry("Level/Kid", g.world({0, -5, 0}), 5);
    g.release();
    g.frames(1);
    EXPECT_TRUE(g.eventsOf("press").empty());
    g.open(0);
    g.frames(1);
    g.carry(DressUp::choice(0, 0), g.world({-6, 3, 0}), 10);
    EXPECT_TRUE(g.obj("Hand/hand")->activeSelf());
    EXPECT_NEAR(g.obj("dummyDress")->position().x, -6, 1e-3);
    EXPECT_NEAR(g.obj("dummyDress")->position().y, 3, 1e-3);
    g.release();
    g.frames(1);
}

// Let go anywhere, even over the category buttons: the copy and the hint go
// in that very frame and nothing is worn.
TEST(DressUpLevel, AReleaseAnywhereHidesTheCopyAndTheHandInItsFrame) {
    DressUp g;
    g.ready();
    g.open(1);
    g.frames(1);
    g.carry(DressUp::choice(1, 0), g.screenOf("Canvas/GridBtns/0"),
            10);  // over the child's head, clear of the bag area
    ASSERT_TRUE(g.obj("dummyDress")->activeSelf());
    g.release();
    g.frames(1);
    EXPECT_FALSE(g.obj("dummyDress")->activeSelf());
    EXPECT_FALSE(g.obj("Hand/hand")->activeSelf());
    int64_t released = g.frame();
    EXPECT_EQ(g.find("active", {{"object", "dummyDress"}, {"value", false}}).back()["frame"], released);
    EXPECT_EQ(g.find("hand", {{"action", "hide"}}).back()["frame"], released);
    EXPECT_FALSE(g.obj("Level/Kid/Bottle")->activeSelf());
    EXPECT_EQ(g.count({{"ev", "contact"}, {"object", "dummyDress"}}), 0u);
}

struct Crossed {
    const char* what;
    int from;  // the category of the copy
    int area;  // the drop area it touches
};
void PrintTo(const Crossed& c, std::ostream* os) { *os << c.what; }

class WardrobeOtherArea : public ::testing::TestWithParam<Crossed> {};

// An area answers to its own tag only: it puts on its own category with that
// category's last choice, whatever picture the copy carries, and the copy goes.
TEST_P(WardrobeOtherArea, AppliesTheAreasCategoryWithItsLastChoice) {
    const Crossed& c = GetParam();
    DressUp g;
    g.ready();
    g.dressWith(c.area, 3, c.area);  // the area's category: choice 3, worn
    g.release();
    g.frames(2);
    ASSERT_EQ(g.spriteOf(kDressCategories[c.area].worn), prefix(c.area) + "3");
    g.dressWith(c.from, 2, c.from);  // its own category: choice 2, worn
    g.release();
    g.frames(2);
    g.open(c.from);
    g.frames(1);
    g.obj(DressUp::manager_area(c.area))->show();  // the other area shown in place of its own
    g.obj(DressUp::manager_area(c.from))->hide();
    g.carry(DressUp::choice(c.from, 0), g.areaOf(c.area), 25);
    EXPECT_EQ(g.count({{"ev", "contact"}, {"object", "dummyDress"}, {"tag", kDressCategories[c.area].area}}), 2u);
    EXPECT_EQ(g.spriteOf(kDressCategories[c.area].worn), prefix(c.area) + "3")
        << "the area's category, its last choice";
    EXPECT_EQ(g.spriteOf(kDressCategories[c.from].worn), prefix(c.from) + "2") << "the copy's own category unchanged";
    EXPECT_FALSE(g.obj("dummyDress")->activeSelf());
    g.release();
    g.frames(1);
}

INSTANTIATE_TEST_SUITE_P(DressUp, WardrobeOtherArea,
                         ::testing::Values(Crossed{"hat onto the glasses area", 0, 3},
                                           Crossed{"glasses onto the hat area", 3, 0},
                                           Crossed{"necklace onto the bag area", 2, 1}),
                         CaseName());

// Each frame held is one step of 4 x frame time towards the end; the buttons
// swap only once the list is at 0.02 (bottom) or 0.97 (top); opening a board
// always starts with the down-scrolling button, wherever the list is.
TEST(DressUpLevel, ScrollButtonsStepWhileHeldAndSwapAtTheEnds) {
    DressUp g;
    g.ready();
    g.open(2);
    g.frames(1);
    Ref<ScrollView> list = g.obj(DressUp::grid(2))->get<ScrollView>();
    SceneObject& down = *g.obj(DressUp::grid(2) + "/ScrollDown");
    SceneObject& up = *g.obj(DressUp::grid(2) + "/ScrollUp");
    float step = 4.0f / 60;
    float expected = 1;
    g.press(g.screenOf(down.path()));
    int frames = 0;
    while (down.activeSelf() && frames < 200) {
        g.frames(1);
        ++frames;
        expected += (0 - expected) * step;
        ASSERT_NEAR(list->verticalPosition(), expected, 1e-4) << "frame " << frames;
        EXPECT_EQ(g.manager().valueOfScroll, list->verticalPosition());
        EXPECT_EQ(down.activeSelf(), expected > 0.02f) << "frame " << frames;
    }
    EXPECT_TRUE(up.activeSelf());
    EXPECT_EQ(frames, static_cast<int>(std::ceil(std::log(0.02) / std::log(1 - 4.0 / 60))));
    g.release();
    g.frames(1);

    g.press(g.screenOf(up.path()));
    frames = 0;
    while (up.activeSelf() && frames < 200) {
        g.frames(1);
        ++frames;
        expected += (1 - expected) * step;
        ASSERT_NEAR(list->verticalPosition(), expected, 1e-4) << "frame " << frames;
        EXPECT_EQ(up.activeSelf(), expected < 0.97f);
    }
    EXPECT_TRUE(down.activeSelf());
    g.release();
    g.frames(1);

    // Scrolled to the bottom again, then the board opened anew.
    g.press(g.screenOf(down.path()));
    g.frames(90);
    g.release();
    g.frames(1);
    ASSERT_TRUE(up.activeSelf());
    float bottom = list->verticalPosition();
    g.open(2);
    EXPECT_TRUE(down.activeSelf());
    EXPECT_FALSE(up.activeSelf());
    EXPECT_EQ(list->verticalPosition(), bottom) << "the list stays where it was";
    EXPECT_TRUE(g.contentErrors().empty());
}

// The tick closes the boards and goes for good; the drop area of the category
// opened last stays.
TEST(DressUpLevel, TickClosesTheBoardsButLeavesTheLastArea) {
    DressUp g;
    g.ready();
    g.open(1);
    g.frames(1);
    g.click("Canvas/Tick");
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(g.obj(DressUp::grid(k))->activeSelf());
    EXPECT_TRUE(g.obj("Level/BagArea")->activeSelf());
    EXPECT_FALSE(g.obj("Canvas/Tick")->activeSelf());
    EXPECT_EQ(g.find("sound", {{"name", "selection"}}).size(), 1u);
    g.open(3);
    g.frames(60);
    EXPECT_FALSE(g.obj("Canvas/Tick")->activeSelf()) << "hidden for the rest of the scene";
}

TEST(DressUpLevel, HomeGoesToTheSelectionAtOnceWithTheBannerRemoved) {
    DressUp g;
    g.ready();
    g.click("Canvas/Home");
    auto homes = g.find("click", {{"object", "Canvas/Home"}});
    ASSERT_EQ(homes.size(), 1u);
    int64_t at = homes[0]["frame"];
    EXPECT_EQ(g.frameOf("banner", {{"action", "hide"}}), at);
    EXPECT_EQ(g.frameOf("scene", {{"name", "Selection"}}), at) << "no loading panel, no interstitial on the way";
    EXPECT_EQ(g.frameOf("interstitial", {{"action", "show"}}), -1);
    EXPECT_EQ(g.e().sceneName(), "Selection");
}

struct Named {
    const char* name;
    std::optional<int32_t> index;
};
void PrintTo(const Named& n, std::ostream* os) { *os << '"' << n.name << '"'; }

class WardrobeChoiceName : public ::testing::TestWithParam<Named> {};
std::string nameCase(const ::testing::TestParamInfo<Named>& p) { return "case" + std::to_string(p.index); }

TEST_P(WardrobeChoiceName, ReadsAsASigned32BitDecimalIndex) {
    EXPECT_EQ(parseChoiceIndex(GetParam().name), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(
    DressUp, WardrobeChoiceName,
    ::testing::Values(Named{"0", 0}, Named{"5", 5}, Named{"007", 7}, Named{" 3 ", 3}, Named{"\t2\r\n", 2},
                      Named{"+4", 4}, Named{"-1", -1}, Named{"-0", 0}, Named{" -12 ", -12},
                      Named{"2147483647", 2147483647}, Named{"-2147483648", INT32_MIN},
                      Named{"2147483648", std::nullopt}, Named{"-2147483649", std::nullopt},
                      Named{"99999999999999999999", std::nullopt}, Named{"", std::nullopt}, Named{"  ", std::nullopt},
                      Named{"+", std::nullopt}, Named{"-", std::nullopt}, Named{"++1", std::nullopt},
                      Named{"+-1", std::nullopt}, Named{"- 1", std::nullopt}, Named{"1 2", std::nullopt},
                      Named{"1a", std::nullopt}, Named{"a1", std::nullopt}, Named{"1.0", std::nullopt},
                      Named{"0x1", std::nullopt}, Named{"\xd9\xa1", std::nullopt}, Named{"Button", std::nullopt}),
    nameCase);

// A control whose name is no index, or an index past the lists, is a content
// error: logged once with the control's path, and the method stops there.
TEST(DressUpLevel, ABadControlNameStopsTheMethodWhereItFails) {
    DressUp g;
    g.ready();
    g.open(1);
    g.frames(1);
    // A category button named "two": every board and area closed, none opened.
    g.obj("Canvas/GridBtns/0")->setName("two");
    g.click("Canvas/GridBtns/two");
    for (int k = 0; k < 4; ++k) {
        EXPECT_FALSE(g.obj(DressUp::grid(k))->activeSelf());
        EXPECT_FALSE(g.obj(DressUp::manager_area(k))->activeSelf());
    }
    EXPECT_EQ(g.manager().temp, 1) << "unchanged";
    ASSERT_EQ(g.contentErrors().size(), 1u);
    EXPECT_NE(g.contentErrors()[0].find("Canvas/GridBtns/two"), std::string::npos) << g.contentErrors()[0];

    // A category past the boards: nothing opens.
    g.obj("Canvas/GridBtns/3")->setName("4");
    g.click("Canvas/GridBtns/4");
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(g.obj(DressUp::grid(k))->activeSelf());
    EXPECT_EQ(g.contentErrors().size(), 2u);

    // A choice named "x": the board stays, no sound, no copy.
    g.open(2);
    g.obj(DressUp::choice(2, 1))->setName("x");
    g.press(g.screenOf(DressUp::grid(2) + "/Content/x"));
    g.frames(1);
    EXPECT_TRUE(g.obj(DressUp::grid(2))->activeSelf());
    EXPECT_TRUE(g.find("sound", {{"name", "selection"}}).empty());
    EXPECT_FALSE(g.obj("Hand/hand")->activeSelf());
    EXPECT_EQ(g.manager().temp4, 0);
    g.release();
    g.frames(1);

    // A choice past the pictures: the board closes and the sound plays, then it stops.
    g.obj(DressUp::choice(2, 0))->setName("9");
    g.press(g.screenOf(DressUp::grid(2) + "/Content/9"));
    g.frames(1);
    EXPECT_FALSE(g.obj(DressUp::grid(2))->activeSelf());
    EXPECT_EQ(g.find("sound", {{"name", "selection"}}).size(), 1u);
    EXPECT_EQ(g.manager().temp4, 9);
    EXPECT_FALSE(g.obj("Hand/hand")->activeSelf()) << "no hint: it stopped before";
    g.release();
    g.frames(1);
    EXPECT_EQ(g.contentErrors().size(), 4u);
    // And a later drop on the necklace area with that index puts nothing on.
    g.manager().nacklessChange();
    EXPECT_FALSE(g.obj("Level/Kid/PopCorn")->activeSelf());
}

// Scroll buttons pressed before any board was opened (a scene wired so): a
// content error, not a crash.
TEST(DressUpLevel, ScrollingBeforeABoardWasOpenedIsAContentError) {
    DressUp g;
    g.ready();
    g.manager().Increament();
    g.manager().Dcreament();
    EXPECT_EQ(g.contentErrors().size(), 2u);
    EXPECT_EQ(g.manager().valueOfScroll, 0.0f);
}

struct Touch {
    const char* what;
    const char* tag;   // of the object the copy touches
    const char* name;  // the copy's own name meanwhile
    const char* worn;  // what is put on, "" for nothing
};
void PrintTo(const Touch& t, std::ostream* os) { *os << t.what; }

class WardrobeContact : public ::testing::TestWithParam<Touch> {};

// The copy's table: its own name must be "dummyDress" and the other's tag one
// of "dummy1" to "dummy4", exactly.
TEST_P(WardrobeContact, OnlyTheCopysOwnNameAndAnAreaTagPutSomethingOn) {
    const Touch& t = GetParam();
    DressUp g;
    SceneObject& other = g.e().createObject("Other");
    other.setTag(t.tag);
    other.setPosition({-8, -4, 0});
    other.add<BoxTrigger>();
    g.ready();
    g.open(0);
    g.frames(1);
    g.obj("dummyDress")->setName(t.name);
    g.carry(DressUp::choice(0, 1), g.world({-8, -4, 0}), 20);
    ASSERT_EQ(g.count({{"ev", "contact"}, {"other", "Other"}}), 1u) << "the copy reached it";
    bool puts = *t.worn != 0;
    EXPECT_EQ(g.count({{"ev", "sound"}, {"name", "Stars"}}), puts ? 1u : 0u);
    if (puts) { EXPECT_TRUE(g.obj(t.worn)->activeSelf()); }
    for (const DressCategory& c : kDressCategories) {
        if (c.worn != std::string(t.worn)) { EXPECT_FALSE(g.obj(c.worn)->activeSelf()) << c.worn; }
    }
    g.release();
    g.frames(1);
}

INSTANTIATE_TEST_SUITE_P(DressUp, WardrobeContact,
                         ::testing::Values(Touch{"dummy1", "dummy1", "dummyDress", "Level/Kid/Box"},
                                           Touch{"dummy2", "dummy2", "dummyDress", "Level/Kid/Bottle"},
                                           Touch{"dummy3", "dummy3", "dummyDress", "Level/Kid/PopCorn"},
                                           Touch{"dummy4", "dummy4", "dummyDress", "Level/Kid/Ribbon"},
                                           Touch{"Dummy1", "Dummy1", "dummyDress", ""},
                                           Touch{"dummy5", "dummy5", "dummyDress", ""},
                                           Touch{"untagged", "", "dummyDress", ""},
                                           Touch{"dummy1 by DummyDress", "dummy1", "DummyDress", ""}),
                         CaseName());

}  // namespace
}  // namespace yt::test
