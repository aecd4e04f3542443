// The supermarket level on the game's own content, played through real
// pointer input at 60 frames a second: the whole level checked against its
// rules to the frame, mother's walk, groceries collected in quick succession,
// the grocery left over after the shopping, the checkout button's block and
// its fourth press, sending things back from the floor, the card machine's
// own-name rule, lists shorter than the level needs, and the two ways out.
#include <gtest/gtest.h>

#include "levels/supermarket/level1_manager.h"
#include "levels/supermarket/shop_drag.h"
#include "levels/supermarket/shop_drag1.h"
#include "levels/supermarket_rules.h"
#include "support/case_name.h"
#include "support/fixture.h"

namespace yt::test {
namespace {

using J = nlohmann::json;

struct Supermarket : GameScene {
    Supermarket() : GameScene("Supermarket") {}
    Level1Manager& manager() { return *obj("Manager")->get<Level1Manager>(); }
    int64_t offered(size_t k) {
        return k == 0 ? until({{"ev", "flag"}, {"object", grocery(0)}, {"flag", "item1"}})
                      : until({{"ev", "trigger"}, {"object", grocery(k)}, {"enabled", true}});
    }
    // Into the trolley as a child does: carried over, a moment held, let go.
    void collect(size_t k) {
        carry(grocery(k), screenOf("Mommy/Trolley"));
        frames(5);
        release();
        frames(1);
    }
    void shop(size_t upTo = 14, size_t from = 0) {
        for (size_t k = from; k < upTo; ++k) {
            offered(k);
            frames(10);  // the child sees it wiggle
            collect(k);
        }
    }
    // The card machine, once it has come, to where the hand points.
    void pay() {
        until({{"ev", "flag"}, {"object", "cardMachine"}, {"flag", "card1"}});
        frames(40);
        carry("cardMachine", screenOf("dummyPos"));
        frames(5);
        release();
        frames(1);
    }
    size_t clicks() const { return count({{"ev", "click"}, {"object", "Canvas/dummyButton"}}); }
};

TEST(SupermarketLevel, PlayedToTheLevelUpMenuWithEveryStepOnItsFrame) {
    Supermarket g;
    g.shop();
    g.pay();
    EXPECT_EQ(g.manager().counter, 0) << "reset once the shopping is done";
    for (int press = 0; press < 3; ++press) {
        g.click("Canvas/dummyButton");
        if (press < 2) {
            EXPECT_FALSE(g.manager().dummyButton->interactable) << "blocked after press " << press + 1;
            g.frames(90);
            EXPECT_TRUE(g.manager().dummyButton->interactable);
        }
    }
    EXPECT_TRUE(g.manager().dummyButton->interactable) << "the third press does not block it";
    g.until({{"ev", "flag"}, {"flag", "levelUpIn"}});
    g.frames(60);
    expectSupermarketPlayed(g.events);

    // Every grocery but the last went into the trolley, and each was gone a second after.
    for (size_t k = 0; k < 14; ++k) {
        EXPECT_TRUE(g.obj(inTrolley(k))->activeSelf()) << kGroceries[k];
        EXPECT_FALSE(g.manager().item[k]) << kGroceries[k] << " destroyed";
    }
    EXPECT_TRUE(g.manager().item[14]) << "the water was never asked for";
    EXPECT_EQ(g.count({{"ev", "sequence"}, {"name", "nextPlay"}}), 14u);
    EXPECT_EQ(g.count({{"ev", "sequence"}, {"name", "card1Touch"}}), 1u);
    EXPECT_EQ(g.count({{"ev", "sound"}, {"name", "Congratulations"}}), 1u);
    EXPECT_EQ(g.obj("Canvas/LevelUpMenu/LevelUpImage")->animator()->state(), "in");
    EXPECT_TRUE(g.contentErrors().empty()) << g.contentErrors().front();
}

// Mother walks at 7 units a second, never past her spot, and arrives once:
// moved away afterwards she does not walk back, and nothing is offered again.
TEST(SupermarketLevel, MotherWalksToHerSpotAndTheArrivalStepRunsOnce) {
    Supermarket g;
    g.frames(1);
    Vec3 spot = g.obj("mommyObj")->position();
    EXPECT_EQ(g.manager().moveObjPos, spot);
    float last = g.obj("Mommy")->position().x;
    int64_t arrived = -1;
    for (int i = 0; i < 200 && arrived < 0; ++i) {
        g.frames(1);
        float x = g.obj("Mommy")->position().x;
        EXPECT_LE(x - last, 7.0f / 60 + 1e-4f);
        EXPECT_LE(x, spot.x) << "never past her spot";
        last = x;
        if (g.manager().checkMove) arrived = g.frame();
    }
    EXPECT_EQ(g.obj("Mommy")->position(), spot);
    EXPECT_EQ(arrived, g.frameOf("flag", {{"object", grocery(0)}, {"flag", "item1"}}));
    EXPECT_EQ(arrived, g.frameOf("active", {{"object", "popUp"}, {"value", true}}));
    EXPECT_NEAR(arrived, 108, 1) << "12.6 units at 7 a second";

    g.obj("Mommy")->setPosition({0, -3.1f, 0});
    g.frames(60);
    g.obj("Mommy")->setPosition(spot);
    g.frames(60);
    EXPECT_EQ(g.obj("Mommy")->position(), spot);
    EXPECT_EQ(g.count({{"ev", "flag"}, {"flag", "item1"}}), 1u);
    EXPECT_EQ(g.count({{"ev", "active"}, {"object", "popUp"}}), 1u);
}

TEST(SupermarketLevel, MotherAlreadyOnHerSpotOffersTheMilkOnTheFirstFrame) {
    Supermarket g;
    g.obj("Mommy")->setPosition(g.obj("mommyObj")->position());
    g.frames(1);
    EXPECT_EQ(g.frameOf("flag", {{"object", grocery(0)}, {"flag", "item1"}}), 0);
    EXPECT_TRUE(g.obj(grocery(0))->trigger()->enabled());
    EXPECT_FALSE(g.obj(grocery(1))->trigger()->enabled()) << "the others wait for their turn";
}

// Groceries collected less than 2 s apart run their nextPlay sequences side
// by side; each reads the counter after its first wait, so the groceries are
// still offered in order, one a collection, and the bubble shows each in turn.
TEST(SupermarketLevel, QuickCollectionsOfferTheGroceriesInOrderOneEach) {
    Supermarket g;
    g.offered(0);
    g.collect(0);
    for (size_t k = 1; k <= 4; ++k) {
        g.offered(k);
        EXPECT_EQ(g.manager().popUpitem->sprite->name, "shop_" + kGroceries[k]);
        g.collect(k);  // at once: the previous nextPlay is still in its last second
    }
    g.frames(120);
    EXPECT_EQ(g.manager().counter, 6);
    for (size_t k = 1; k <= 5; ++k) {
        EXPECT_EQ(g.count({{"ev", "trigger"}, {"object", grocery(k)}, {"enabled", true}}), 1u) << kGroceries[k];
        EXPECT_TRUE(g.obj(inTrolley(k - 1))->activeSelf());
    }
    EXPECT_FALSE(g.obj(grocery(6))->trigger()->enabled());
    EXPECT_FALSE(g.obj(inTrolley(5))->activeSelf());
    // In order: grocery k is offered before grocery k + 1.
    std::vector<J> offers;
    for (size_t k = 1; k <= 5; ++k) offers.push_back({{"ev", "trigger"}, {"object", grocery(k)}, {"enabled", true}});
    expectInOrder(g.events, offers);
}

// The water after the fourteenth is never asked for: it stays still and
// silent on its shelf while the bubble closes, cannot be taken, and the card
// machine comes. (The water is the shop item that started last.)
TEST(SupermarketLevel, TheWaterAfterTheShoppingStaysStillOnItsShelf) {
    Supermarket g;
    g.frames(1);
    ASSERT_EQ(ShopDrag::Instance().get(), g.obj(grocery(14))->get<ShopDrag>().get());
    g.shop();
    g.until({{"ev", "active"}, {"object", "popUp"}, {"value", false}});
    SceneObject& water = *g.obj(grocery(14));
    EXPECT_FALSE(water.trigger()->enabled());
    Vec3 shelf = water.position();
    g.carry(grocery(14), g.screenOf("Mommy/Trolley"));
    g.release();
    g.frames(70);
    EXPECT_EQ(water.position(), shelf);
    EXPECT_EQ(g.count({{"ev", "press"}, {"object", grocery(14)}}), 0u);
    EXPECT_EQ(g.count({{"ev", "sequence"}, {"name", "nextPlay"}}), 14u) << "one for each grocery asked for";
    Ref<StateMachine> m = water.animator();
    EXPECT_TRUE(!m || !m->enabled()) << "no wiggle";
    g.until({{"ev", "flag"}, {"object", "cardMachine"}, {"flag", "card1"}});
    EXPECT_TRUE(g.obj("cardMachine")->trigger()->enabled());
    EXPECT_TRUE(g.contentErrors().empty()) << g.contentErrors().front();
}

// The checkout button is blocked for 1.5 s after each of the first two
// presses: a press meanwhile reaches nothing. After the third it stays open,
// and a fourth press changes nothing.
TEST(SupermarketLevel, ThePressesInsideTheBlockAndAfterTheThirdDoNothing) {
    Supermarket g;
    g.shop();
    g.pay();
    g.click("Canvas/dummyButton");
    g.frames(30);
    g.click("Canvas/dummyButton");
    EXPECT_EQ(g.clicks(), 1u) << "not interactable";
    EXPECT_EQ(g.manager().count, 1);
    g.frames(60);
    g.click("Canvas/dummyButton");
    EXPECT_EQ(g.manager().count, 2);
    EXPECT_TRUE(g.obj("cash2")->activeSelf());
    g.frames(90);
    g.click("Canvas/dummyButton");
    EXPECT_EQ(g.manager().count, 3);
    size_t before = g.events.size();
    g.frames(10);
    g.click("Canvas/dummyButton");
    EXPECT_EQ(g.clicks(), 4u) << "the fourth press reaches the button";
    EXPECT_EQ(g.manager().count, 4);
    Events after(g.events.begin() + static_cast<long>(before), g.events.end());
    for (const J& p : {J{{"ev", "sequence"}}, J{{"ev", "hand"}}, J{{"ev", "particle"}},
                       J{{"ev", "sound"}, {"action", {"stop", "wait"}}}, J{{"ev", "active"}}})
        EXPECT_EQ(countEvents(after, p), 0u) << p.dump();
    // Only the third press's praise, which waited for the voice before it.
    for (const J& e : findAll(after, {{"ev", "sound"}})) EXPECT_TRUE(matches(e, {{"name", kExpressions}})) << e.dump();
    EXPECT_LE(countEvents(after, {{"ev", "sound"}}), 1u);
    g.until({{"ev", "flag"}, {"flag", "levelUpIn"}});
    EXPECT_EQ(g.count({{"ev", "sequence"}, {"name", "endScene"}}), 1u);
}

// The checkout button waits for the card: pressed three times at the start,
// during the shopping or before the card has paid, it skips nothing (the
// whole level would be skipped), and once paid three presses end the level.
TEST(SupermarketLevel, TheCheckoutButtonDoesNothingUntilTheCardHasPaid) {
    Supermarket g;
    auto threePresses = [&] {
        const Button& key = *g.manager().dummyButton;
        EXPECT_FALSE(key.interactable) << "greyed until the card has paid";
        EXPECT_FALSE(key.disabledTint == (Color{1, 1, 1, 1})) << "and greyed looks other than live";
        for (int i = 0; i < 3; ++i) {
            g.click("Canvas/dummyButton");
            g.frames(100);
        }
        g.manager().counterCheck();  // as a binding calling it directly would
        EXPECT_EQ(g.manager().count, 0);
        EXPECT_FALSE(g.obj("amount")->activeSelf());
        EXPECT_EQ(g.count({{"ev", "sequence"}, {"name", "endScene"}}), 0u);
        EXPECT_EQ(g.count({{"ev", "sequence"}, {"name", "ButtonCheck"}}), 0u);
    };
    g.frames(60);
    threePresses();
    g.shop(3);
    threePresses();
    g.shop(14, 3);
    threePresses();
    g.pay();
    EXPECT_TRUE(g.manager().dummyButton->interactable) << "open once paid";
    for (int i = 0; i < 3; ++i) {
        g.click("Canvas/dummyButton");
        g.frames(100);
    }
    g.until({{"ev", "flag"}, {"flag", "levelUpIn"}});
    EXPECT_EQ(g.count({{"ev", "sequence"}, {"name", "endScene"}}), 1u);
}

struct Thing {
    const char* what;
    std::string path;
};
void PrintTo(const Thing& t, std::ostream* os) { *os << t.what; }

class SentBack : public ::testing::TestWithParam<Thing> {};

// Dropped on the floor, a grocery or the card machine glides back to where it
// was picked up at 10 units a second, cannot be pressed on the way, and once
// home is taken again and does its job.
TEST_P(SentBack, FromTheFloorBackHomeAndThenToItsPlace) {
    const Thing& t = GetParam();
    bool card = t.path == "cardMachine";
    Supermarket g;
    if (card) {
        g.shop();
        g.until({{"ev", "flag"}, {"object", "cardMachine"}, {"flag", "card1"}});
        g.frames(40);
    } else {
        g.offered(0);
    }
    SceneObject& it = *g.obj(t.path);
    Vec3 home = it.position();
    g.carry(t.path, g.e().worldToScreen({home.x, -6.9f, 0}), 30);
    ASSERT_EQ(g.count({{"ev", "contact"}, {"object", t.path}, {"tag", "black"}}), 1u);
    EXPECT_FALSE(it.trigger()->enabled());
    g.release();
    g.frames(1);
    g.press(g.e().worldToScreen(it.position()));
    g.frames(1);
    g.release();
    EXPECT_EQ(g.count({{"ev", "press"}, {"object", t.path}}), 1u) << "not pressable while it glides";
    for (int i = 0; i < 120 && !it.trigger()->enabled(); ++i) g.frames(1);
    EXPECT_EQ(it.position(), home);
    if (card) {
        g.carry(t.path, g.screenOf("dummyPos"));
        EXPECT_TRUE(g.obj("amount")->activeSelf()) << "paid on the second try";
    } else {
        g.collect(0);
        EXPECT_EQ(g.count({{"ev", "sequence"}, {"name", "nextPlay"}}), 1u) << "collected on the second try";
    }
}

INSTANTIATE_TEST_SUITE_P(Supermarket, SentBack,
                         ::testing::Values(Thing{"milk", grocery(0)}, Thing{"card machine", "cardMachine"}),
                         CaseName());

class OtherName : public ::testing::TestWithParam<const char*> {};

// Only the card machine named "cardMachine" answers contacts: under any
// other name neither the checkout nor the floor does anything with it.
TEST_P(OtherName, TheCardMachineUnderAnotherNameIgnoresEveryContact) {
    Supermarket g;
    g.shop();
    g.until({{"ev", "flag"}, {"object", "cardMachine"}, {"flag", "card1"}});
    g.frames(40);
    SceneObject& card = *g.obj("cardMachine");
    card.setName(GetParam());
    g.carry(card.path(), g.screenOf("dummyPos"));
    g.moveTo(g.e().worldToScreen({8, -6.9f, 0}));
    g.frames(3);
    EXPECT_EQ(g.count({{"ev", "contact"}, {"object", card.path()}, {"tag", "cash"}}), 1u);
    EXPECT_EQ(g.count({{"ev", "contact"}, {"object", card.path()}, {"tag", "black"}}), 1u);
    EXPECT_TRUE(card.trigger()->enabled());
    EXPECT_FALSE(g.obj("amount")->activeSelf());
    EXPECT_TRUE(card.activeSelf());
    EXPECT_FALSE(card.get<ShopDrag1>()->isDone);
    EXPECT_NEAR(card.position().y, -6.9f, 1e-3) << "still in the child's hand";
}

INSTANTIATE_TEST_SUITE_P(Supermarket, OtherName, ::testing::Values("CardMachine", "cardMachine ", "card1"),
                         [](const auto& info) { return std::to_string(info.index); });

// The card machine's press points the hand at the checkout and its release
// leaves it there; the payment hides and shows it again, so it ends shown.
TEST(SupermarketLevel, TheCardMachinesHandStaysAtTheCheckout) {
    Supermarket g;
    g.shop();
    g.until({{"ev", "flag"}, {"object", "cardMachine"}, {"flag", "card1"}});
    g.frames(40);
    int order = g.obj("cardMachine")->drawOrder();
    Vec3 home = g.obj("cardMachine")->position();
    g.carry("cardMachine", g.e().worldToScreen({0, 0, 0}));
    g.release();
    g.frames(1);
    EXPECT_TRUE(g.obj("Hand/hand")->activeSelf()) << "release leaves the hand shown";
    EXPECT_EQ(g.obj("Hand")->position(), (Vec3{kMarkerX, kMarkerY, 0}));
    EXPECT_EQ(g.obj("cardMachine")->drawOrder(), order) << "its draw order is left alone";
    g.frames(90);
    EXPECT_EQ(g.obj("cardMachine")->position(), home) << "let go short of the checkout, it goes home";
    g.carry("cardMachine", g.screenOf("dummyPos"));
    EXPECT_TRUE(g.obj("Hand/hand")->activeSelf());
    EXPECT_TRUE(g.obj("card2")->activeSelf());
    EXPECT_FALSE(g.obj("cardMachine")->activeSelf());
}

struct Short {
    const char* what;
    const char* field;
    size_t keep;
};
void PrintTo(const Short& s, std::ostream* os) { *os << s.what; }

class ShortList : public ::testing::TestWithParam<Short> {};

// Lists shorter than the level needs are a content error: logged once, the
// step that reached past the end stops there, and the game goes on.
TEST_P(ShortList, APastTheEndEntryIsLoggedOnceAndItsStepStops) {
    const Short& s = GetParam();
    Supermarket g;
    g.frames(1);
    Level1Manager& m = g.manager();
    std::vector<ObjectRef>& list = std::string(s.field) == "item"   ? m.item
                                   : std::string(s.field) == "cash" ? m.cash
                                                                    : m.cartItems;
    list.resize(s.keep);
    if (std::string(s.field) == "cash") {
        g.shop();
        g.pay();
        g.click("Canvas/dummyButton");
        EXPECT_FALSE(g.obj("amount")->activeSelf()) << "the press goes on past the missing picture";
        EXPECT_EQ(g.count({{"ev", "sequence"}, {"name", "ButtonCheck"}}), 1u);
    } else {
        g.shop(2);
        g.frames(70);
        EXPECT_EQ(m.counter, 1) << "the counter stops where the list ran out";
        if (std::string(s.field) == "item") {
            EXPECT_EQ(g.count({{"ev", "trigger"}, {"object", grocery(1)}, {"enabled", true}}), 0u);
        }
    }
    std::vector<std::string> errors = g.contentErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(std::string(s.field) + " has no entry"), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(Supermarket, ShortList,
                         ::testing::Values(Short{"one grocery", "item", 1},
                                           Short{"no trolley pictures", "cartItems", 0},
                                           Short{"no checkout pictures", "cash", 0}),
                         CaseName());

// LoadLevel goes through the loader and its promotion and removes the
// banner; LoadLevel1 changes the scene at once and leaves the banner alone.
TEST(SupermarketLevel, LoadLevel1LeavesAtOnceWithTheBannerUp) {
    {
        Supermarket g;
        g.frames(1);
        size_t before = g.events.size();
        g.manager().LoadLevel1("Selection");
        g.frames(2);
        Events after(g.events.begin() + static_cast<long>(before), g.events.end());
        EXPECT_EQ(countEvents(after, {{"ev", "banner"}, {"action", "hide"}}), 0u);
        EXPECT_EQ(countEvents(after, {{"ev", "active"}, {"object", "Canvas/Loader/LoadPanel"}}), 0u);
        EXPECT_EQ(countEvents(after, {{"ev", "interstitial"}, {"action", "request"}}), 0u);
        EXPECT_EQ(countEvents(after, {{"ev", "scene"}, {"name", "Selection"}}), 1u);
    }
    Supermarket g;
    g.frames(1);
    size_t before = g.events.size();
    g.manager().LoadLevel("Selection");
    g.frames(1);
    Events after(g.events.begin() + static_cast<long>(before), g.events.end());
    EXPECT_GE(countEvents(after, {{"ev", "banner"}, {"action", "hide"}}), 1u);
    EXPECT_EQ(countEvents(after, {{"ev", "active"}, {"object", "Canvas/Loader/LoadPanel"}, {"value", true}}), 1u);
    EXPECT_EQ(countEvents(after, {{"ev", "scene"}}), 0u) << "not yet: the promotion comes first";
}

}  // namespace
}  // namespace yt::test
