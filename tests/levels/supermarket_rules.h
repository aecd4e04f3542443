// The supermarket level's rules, checked in a trace: mother's arrival offers
// the milk; each grocery's contact with the trolley does its part in its own
// frame and offers the next grocery a second later; the card machine comes 3 s
// after the shopping ends and pays at the checkout; three presses of the
// checkout button, each but the last blocking it for 1.5 s, and the ending 2
// and 4 s after the third. Shared by the in-process playthrough and the run
// of the real program with the level's autoplay script.
#pragma once

#include <string>
#include <vector>

#include "support/trace_match.h"

namespace yt::test {

// The groceries in the order they are offered, as named in the scene.
inline const std::vector<std::string> kGroceries = {"milk",    "bread",   "apples", "eggs",    "cheese",
                                                    "carrots", "bananas", "juice",  "cereal",  "tomatoes",
                                                    "yoghurt", "fish",    "pasta",  "cookies", "water"};
inline std::string grocery(size_t k) { return "Groceries/" + kGroceries[k]; }
inline std::string inTrolley(size_t k) { return "Mommy/Trolley/cart_" + kGroceries[k]; }
// Where the hint hand points at the checkout: the marker dummyPos.
constexpr float kMarkerX = 9.75f, kMarkerY = -1.7f;

inline void expectSupermarketPlayed(const Events& ev, Timing when = {}) {
    using J = nlohmann::json;
    long scene = findEvent(ev, {{"ev", "scene"}, {"name", "Supermarket"}});
    ASSERT_GE(scene, 0) << "the supermarket opened";
    const size_t from = static_cast<size_t>(scene);

    // Arrival: bubble and milk in one frame, once.
    long offer = findEvent(ev, {{"ev", "flag"}, {"object", grocery(0)}, {"flag", "item1"}}, from);
    ASSERT_GE(offer, 0) << "the milk offered when mother arrived";
    for (const J& p : {J{{"ev", "active"}, {"object", "popUp"}, {"value", true}},
                       J{{"ev", "trigger"}, {"object", grocery(0)}, {"enabled", true}}})
        expectAfter(ev, from, ev[static_cast<size_t>(offer)], 0, p, when);
    EXPECT_EQ(countEvents(findAll(ev, {{"ev", "flag"}}, from), {{"flag", "item1"}}), 1u) << "one arrival";

    const J expression = {{"ev", "sound"}, {"action", kSpoken}, {"name", kExpressions}};
    long c = 0;
    for (size_t k = 0; k < 14; ++k) {
        SCOPED_TRACE(kGroceries[k]);
        long press = findEvent(ev, {{"ev", "press"}, {"object", grocery(k)}}, from);
        ASSERT_GE(press, 0) << "pressed";
        expectAfter(ev, press, ev[static_cast<size_t>(press)], 0, {{"ev", "hand"}, {"action", "show"}}, when);
        c = findEvent(ev, {{"ev", "contact"}, {"object", grocery(k)}, {"tag", "trolli"}}, static_cast<size_t>(press));
        ASSERT_GE(c, 0) << "carried into the trolley";
        const J& contact = ev[static_cast<size_t>(c)];
        for (const J& p :
             {J{{"ev", "hand"}, {"action", "hide"}}, J{{"ev", "trigger"}, {"object", grocery(k)}, {"enabled", false}},
              J{{"ev", "sequence"}, {"class", "Level1Manager"}, {"name", "nextPlay"}},
              J{{"ev", "sound"}, {"action", "play"}, {"name", "drag"}},
              J{{"ev", "flag"}, {"object", grocery(k)}, {"flag", "b1"}},
              J{{"ev", "sequence"}, {"object", grocery(k)}, {"name", "destroyOf"}}})
            expectAfter(ev, c, contact, 0, p, when);
        for (const J& p : {J{{"ev", "sound"}, {"action", "play"}, {"name", "completion"}}, expression,
                           J{{"ev", "particle"}, {"object", "StarEffect"}, {"action", "play"}},
                           J{{"ev", "particle"}, {"object", "Explosion"}, {"action", "play"}},
                           J{{"ev", "state"}, {"object", "Mommy/leftPalm"}, {"state", "down"}, {"by", "play"}},
                           J{{"ev", "active"}, {"object", inTrolley(k)}, {"value", true}}})
            expectAfter(ev, c, contact, 1, p, when);
        if (k < 13)
            expectAfter(ev, c, contact, 1, {{"ev", "trigger"}, {"object", grocery(k + 1)}, {"enabled", true}}, when);
    }
    // The water after the fourteenth is never asked for: it is never made ready.
    EXPECT_EQ(countEvents(findAll(ev, {{"ev", "trigger"}}, from), {{"object", grocery(14)}, {"enabled", true}}), 0u);
    // The fourteenth closes the bubble and, 3 s on, brings the card machine.
    const J& last = ev[static_cast<size_t>(c)];
    expectAfter(ev, c, last, 1, {{"ev", "active"}, {"object", "popUp"}, {"value", false}}, when);
    expectAfter(ev, c, last, 1, {{"ev", "sequence"}, {"name", "card1Touch"}}, when);
    for (const J& p : {J{{"ev", "hand"}, {"action", "reposition"}, {"x", kMarkerX}, {"y", kMarkerY}},
                       J{{"ev", "flag"}, {"object", "cardMachine"}, {"flag", "card1"}},
                       J{{"ev", "trigger"}, {"object", "cardMachine"}, {"enabled", true}}})
        expectAfter(ev, c, last, 4, p, when);

    // The card machine: pressed, the hand shows at the marker; at the checkout it pays.
    long press = findEvent(ev, {{"ev", "press"}, {"object", "cardMachine"}}, static_cast<size_t>(c));
    ASSERT_GE(press, 0) << "the card machine pressed";
    for (const J& p : {J{{"ev", "hand"}, {"action", "show"}},
                       J{{"ev", "hand"}, {"action", "reposition"}, {"x", kMarkerX}, {"y", kMarkerY}}})
        expectAfter(ev, press, ev[static_cast<size_t>(press)], 0, p, when);
    long paid =
        findEvent(ev, {{"ev", "contact"}, {"object", "cardMachine"}, {"tag", "cash"}}, static_cast<size_t>(press));
    ASSERT_GE(paid, 0) << "carried to the checkout";
    expectInOrder(
        ev,
        {J{{"ev", "hand"}, {"action", "hide"}}, J{{"ev", "trigger"}, {"object", "cardMachine"}, {"enabled", false}},
         J{{"ev", "active"}, {"object", "amount"}, {"value", true}},
         J{{"ev", "particle"}, {"object", "Explosion"}, {"action", "play"}}, expression,
         J{{"ev", "hand"}, {"action", "show"}}, J{{"ev", "active"}, {"object", "card2"}, {"value", true}},
         J{{"ev", "active"}, {"object", "cardMachine"}, {"value", false}}},
        static_cast<size_t>(paid));
    expectAfter(ev, paid, ev[static_cast<size_t>(paid)], 0,
                {{"ev", "active"}, {"object", "cardMachine"}, {"value", false}}, when);

    // Three presses of the checkout button.
    std::vector<long> presses;
    for (long i = paid;
         (i = findEvent(ev, {{"ev", "click"}, {"object", "Canvas/dummyButton"}}, static_cast<size_t>(i) + 1)) >= 0;)
        presses.push_back(i);
    ASSERT_GE(presses.size(), 3u) << "the checkout button pressed three times";
    const std::vector<std::vector<J>> shows = {{J{{"ev", "active"}, {"object", "amount"}, {"value", false}},
                                                J{{"ev", "active"}, {"object", "cash1"}, {"value", true}}},
                                               {J{{"ev", "active"}, {"object", "cash1"}, {"value", false}},
                                                J{{"ev", "active"}, {"object", "cash2"}, {"value", true}}},
                                               {J{{"ev", "sequence"}, {"name", "endScene"}}}};
    for (size_t n = 0; n < 3; ++n) {
        SCOPED_TRACE("press " + std::to_string(n + 1));
        const J& click = ev[static_cast<size_t>(presses[n])];
        for (const J& p : shows[n]) expectAfter(ev, presses[n], click, 0, p, when);
        for (const J& p : {J{{"ev", "hand"}, {"action", "hide"}},
                           J{{"ev", "particle"}, {"object", "Explosion"}, {"action", "play"}}, expression})
            expectAfter(ev, presses[n], click, 0, p, when);
        if (n < 2) {
            expectAfter(ev, presses[n], click, 0, {{"ev", "sequence"}, {"name", "ButtonCheck"}}, when);
            expectAfter(ev, presses[n], click, 1.5, {{"ev", "hand"}, {"action", "show"}}, when);
        }
    }
    const J& third = ev[static_cast<size_t>(presses[2])];
    for (const J& p : {J{{"ev", "active"}, {"object", "cash2"}, {"value", false}},
                       J{{"ev", "active"}, {"object", "text"}, {"value", true}},
                       J{{"ev", "particle"}, {"object", "Explosion"}, {"action", "play"}}, expression})
        expectAfter(ev, presses[2], third, 2, p, when);
    for (const J& p : {J{{"ev", "active"}, {"object", "Canvas/LevelUpMenu"}, {"value", true}},
                       J{{"ev", "active"}, {"object", "Canvas/MoreGames"}, {"value", false}},
                       J{{"ev", "flag"}, {"object", "Canvas/LevelUpMenu/LevelUpImage"}, {"flag", "levelUpIn"}},
                       J{{"ev", "sound"}, {"action", "play"}, {"name", "Congratulations"}}})
        expectAfter(ev, presses[2], third, 4, p, when);
}

}  // namespace yt::test
