// The burger kitchen's rules, checked in a trace: for each thing the child
// does (a drop, a tap) and each end of a stove timer, what follows in the same
// frame and how many seconds later, to the frame. Shared by the in-process
// playthrough and the real program playing it by itself.
#pragma once

#include <string>
#include <vector>

#include "support/trace_match.h"

namespace yt::test::burger {

using J = nlohmann::json;

// Where things are in the scene.
inline const std::string kOil = "tableItems/oil", kEgg = "Food/egg", kBread = "Food/bread", kMeat = "Food/meat";
// Paths joined to a child name by later helpers need care with the slash: kBurger ends in one, so
// toCut() and layer() append straight to it, while kPlate and kTray have none and addOn() puts its
// own in between.
inline const std::string kPan = "Kitchen/fryPan", kPanEgg = "Kitchen/fryPan/fryPanEgg",
                         kPanMeat = "Kitchen/fryPan/fryPanMeat", kMakerBread = "Kitchen/Toaster/makerBread",
                         kEggPlate = "Kitchen/Cart/eggPlate", kMeatPlate = "Kitchen/trolli/meatPlate",
                         kKnife = "Kitchen/knife", kKetchup = "Kitchen/ketchup", kTray = "Kitchen/Tray",
                         kBurger = "Kitchen/Tray/Burger/", kPlate = "eatItems/plate", kTimer = "Canvas/timeBar1",
                         kSmoke = "effects/smoke", kBurst = "effects/explosion",
                         kStars = "effects/StarSpot/starExplosion";
// Vegetables count from 1, as in the object names: veg(1) is "Food/veg1", and the piece to cut for
// it is toCut(1), "Kitchen/Tray/Burger/vegii1". The layers and add-ons below count from 0.
inline std::string veg(int k) { return "Food/veg" + std::to_string(k); }
inline std::string toCut(int k) { return kBurger + "vegii" + std::to_string(k); }
// The index is the slot number, 0 to 5, and is not checked. Slots 0 to 2 are filled by the three
// cuts, so cut k shows layer(k - 1); 3 and 5, the halves of the bun, appear together when the
// toast lands, and 4 when the meat does.
inline std::string layer(int i) {
    static const char* names[] = {"Slot0/lettuce",   "Slot1/tomato", "Slot2/cucumber",
                                  "Slot3/bunBottom", "Slot4/patty",  "Slot5/bunTop"};
    return kBurger + names[i];
}
// Must stay below kBurger: layer() reads that string while this one is being initialized.
inline const std::string kTrayBread = layer(3);
// Index 0 to 2 in the order the add-ons are played, which is not the order of the names: the first
// is "adOn1 (1)" and the last is the plain "adOn1".
inline std::string addOn(int i) {
    static const char* names[] = {"adOn1 (1)", "adOn1 (2)", "adOn1"};
    return kPlate + "/" + names[i];
}
// Shares its index with addOn(): when addOn(0) lands on the tray, sand(0), the fries, is shown in
// its place a second later.
inline std::string sand(int i) {
    static const char* names[] = {"fries", "juice", "donut"};
    return "Kitchen/Tray/" + std::string(names[i]);
}

// Trace patterns.
inline J flag(const std::string& o, const char* f) { return {{"ev", "flag"}, {"object", o}, {"flag", f}}; }
// On and off go under different keys: triggers and components use "enabled", while shown() uses
// "value".
inline J trig(const std::string& o, bool on) { return {{"ev", "trigger"}, {"object", o}, {"enabled", on}}; }
inline J shown(const std::string& o, bool on) { return {{"ev", "active"}, {"object", o}, {"value", on}}; }
// The class is part of the pattern because the objects answer to differently named components:
// "ItemTouch" on the knife, "itemTouch1" on the tray's bread, "itemTouch2" on the ketchup. The
// spelling, small first letter included, has to be kept.
inline J comp(const std::string& o, const char* cls, bool on) {
    return {{"ev", "component"}, {"object", o}, {"class", cls}, {"enabled", on}};
}
inline J play(const char* name) { return {{"ev", "sound"}, {"action", "play"}, {"name", name}}; }
// The kitchen stops only sounds that last until then: the sizzle, the pour and the knife loop.
inline J stop(const char* name) { return {{"ev", "sound"}, {"action", "stop"}, {"name", name}, {"wasPlaying", true}}; }
// Unlike play(), this takes both the action and the name from shared constants and names no clip,
// so a step asks for praise without fixing which line is spoken.
inline J speak() { return {{"ev", "sound"}, {"action", kSpoken}, {"name", kExpressions}}; }
// Serves every particle effect, not just bursts: the smoke starts with the default action and is
// ended with burst(kSmoke, "stop").
inline J burst(const std::string& o, const char* action = "play") {
    return {{"ev", "particle"}, {"object", o}, {"action", action}};
}
// The class matters as much as the name: "vegi1" is both the manager's sequence when the vegetable
// lands and the ItemTouch sequence when the knife is tapped.
inline J seq(const char* cls, const char* name) { return {{"ev", "sequence"}, {"class", cls}, {"name", name}}; }
inline J manager(const char* name) { return seq("Level2Manager", name); }
// The coordinates are floats widened to double inside the JSON, so 5.89f is stored as the nearest
// float to 5.89 and not as the double 5.89. Keep the f on the values passed in.
inline J handTo(float x, float y) { return {{"ev", "hand"}, {"action", "reposition"}, {"x", x}, {"y", y}}; }
inline J hand(const char* action) { return {{"ev", "hand"}, {"action", action}}; }
inline J state(const std::string& o, const char* s) { return {{"ev", "state"}, {"object", o}, {"state", s}}; }
inline J order(const std::string& o, int n) { return {{"ev", "order"}, {"object", o}, {"order", n}}; }
// Names the dropped item by its path but the place it lands on by its tag, so "Tray" or "fryPan"
// here is a tag and not kTray or kPan.
inline J contact(const std::string& item, const char* tag) {
    return {{"ev", "contact"}, {"object", item}, {"tag", tag}};
}
inline J press(const std::string& o) { return {{"ev", "press"}, {"object", o}}; }

// One expected effect. Its delay counts from the step's cause and never from the effect listed
// before it: the egg's smoke at 3.5 comes 1.5 s after the praise at 2.
struct Then {
    double after;  // seconds after the cause; 0: in its frame, after it
    J what;
};
// A cause with its effects. Steps are chained by their causes alone, so an effect of one step may
// also be the cause of the next, as "vegi2Start" is 6.5 s after the first cut.
struct Step {
    const char* what;
    J cause;  // the first such event after the step before
    std::vector<Then> then;
};

// A vegetable on the tray: it gives way to the one to cut, and the knife gets ready.
inline Step vegetableOnTheTray(int k, const char* name) {
    // The whole vegetable is swapped for the piece to cut at 1.5 s, and the knife can be tapped 2
    // s after that. The first vegetable shows its drop as a change of state to "veg2", the other
    // two as the flag "b2".
    std::vector<Then> then = {{0, manager(name)},
                              {0, trig(veg(k), false)},
                              {0, k == 1 ? state(veg(1), "veg2") : flag(veg(k), "b2")},
                              {0, play("drag")},
                              {1.5, play("completion")},
                              {1.5, speak()},
                              {1.5, burst(kBurst)},
                              {1.5, shown(veg(k), false)},
                              {1.5, shown(toCut(k), true)},
                              {3.5, trig(kKnife, true)},
                              {3.5, state(kKnife, "knife1")}};
    // Only the first vegetable expects this event. The component is next expected to change 2 s
    // after the toast lands, when it is switched off, so vegetables 2 and 3 have no switch of
    // their own to look for.
    if (k == 1) then.push_back({3.5, comp(kKnife, "ItemTouch", true)});  // and it stays on for the others
    return {"a vegetable onto the tray", contact(veg(k), "Tray"), then};
}

// A tap on the knife: it cuts vegetable k, and 6.5 s later the manager goes on.
inline Step cut(int k, const char* name, const char* next) {
    // For k = 2 the piece "vegii2" is hidden at 3.5 s and layer(1), the tomato, is shown. The
    // knife sound goes on until 4.5 s, a second past the praise. The sequence in next has to be
    // the one the following step waits for as its cause.
    return {"a cut",
            press(kKnife),
            {{0, trig(kKnife, false)},
             {0, seq("ItemTouch", name)},
             {0, flag(toCut(k), "b1")},
             {0, order(kKnife, 101)},
             {0, play("knife")},
             {0, state(kKnife, "knifeMove1")},
             {3.5, burst(kStars)},
             {3.5, shown(toCut(k), false)},
             {3.5, shown(layer(k - 1), true)},
             {3.5, play("completion")},
             {3.5, speak()},
             {4.5, stop("knife")},
             {6.5, manager(next)}}};
}

// An add-on onto the tray; the next is ready 2 s later.
inline Step addOnOnTheTray(int i, const char* name, const char* dropFlag) {
    // The add-on leaves the plate and its counterpart appears on the tray in the same frame, 1 s
    // after the drop, together with the sound, the praise and the burst.
    std::vector<Then> then = {
        {0, manager(name)},        {0, flag(kPlate, dropFlag)}, {0, play("drag")},       {0, trig(addOn(i), false)},
        {1, shown(sand(i), true)}, {1, shown(addOn(i), false)}, {1, play("completion")}, {1, speak()},
        {1, burst(kBurst)}};
    // The last add-on has no successor, and addOn(3) would read past the end of the names. What
    // follows it is the level-up menu, a step of its own.
    if (i < 2) {
        // The plate's flags run on through the add-ons: a drop sets "b3", 2 s later the next
        // add-on is ready with "b4", its drop sets "b5", then "b6" and at last "b7".
        const char* ready = i == 0 ? "b4" : "b6";
        then.push_back({2, flag(kPlate, ready)});
        then.push_back({2, trig(addOn(i + 1), true)});
        then.push_back({2, comp(addOn(i + 1), "AddOnDrag", true)});
    }
    return {"an add-on onto the tray", contact(addOn(i), "Tray"), then};
}

// Every step of the kitchen, from the oil to the level-up menu.
inline std::vector<Step> steps() {
    // The order of the entries is itself checked, since each cause is looked for after the one
    // before. The stove times are sums: the egg's bar is shown at 3.5 s and runs 9.9 s, to 13.4;
    // the meat's is shown at 2 and ends at 11.9. While fried food waits to be dragged out, the
    // pan's own trigger is off, and it comes back on once the food is on its plate.
    return {
        {"the oil into the pan",
         contact(kOil, "fryPan"),
         {{0, flag(kOil, "b2")},
          {0, trig(kOil, false)},
          {0, seq("ItemDrag", "ExitItem")},
          {1, play("drop")},
          {1, flag("Kitchen/Mommy/Body", "oil")},
          {8, stop("drop")},
          {8, trig(kEgg, true)},
          {8, flag(kEgg, "b1")}}},
        {"the egg into the pan; the bar runs out 9.9 s after it is shown",
         contact(kEgg, "fryPan"),
         {{0, manager("eggBaked")},
          {0, hand("hide")},
          {0, flag(kEgg, "b2")},
          {0, trig(kEgg, false)},
          {2, shown(kPanEgg, true)},
          {2, shown(kEgg, false)},
          {2, burst(kBurst)},
          {2, play("completion")},
          {2, speak()},
          {3.5, burst(kSmoke)},
          {3.5, shown(kTimer, true)},
          {3.5, play("stove")},
          {13.4, shown(kTimer, false)},
          {13.4, burst(kSmoke, "stop")},
          {13.4, manager("eggDone")},
          {13.4, burst(kStars)},
          {13.4, stop("stove")},
          {13.4, play("completion")},
          {13.4, speak()},
          {13.4, burst(kBurst)},
          {15.4, comp(kPanEgg, "ItemDrag", true)},
          {15.4, trig(kPanEgg, true)},
          {15.4, trig(kPan, false)},
          {15.4, flag(kPanEgg, "oil2")},
          {15.4, handTo(5.89f, -2.65f)}}},
        {"the fried egg onto its plate",
         contact(kPanEgg, "Cart"),
         {{0, manager("eggBaked1")},
          {0, hand("hide")},
          {0, flag(kPanEgg, "b2")},
          {0, play("drag")},
          {0, trig(kPanEgg, false)},
          {1, burst(kBurst)},
          {1, shown(kPanEgg, false)},
          {1, burst(kSmoke, "stop")},
          {1, play("completion")},
          {1, speak()},
          {1, trig(kPan, true)},
          {1, shown(kEggPlate, true)},
          {3, comp(kBread, "ItemDrag", true)},
          {3, trig(kBread, true)},
          {3, flag(kBread, "b1")},
          {3, handTo(-5.29f, -1.35f)},
          {3, order(kBread, 20)}}},
        {"the bread into the sandwich maker",
         contact(kBread, "sandwitch"),
         {{0, manager("breadMake")},
          {0, hand("hide")},
          {0, flag(kBread, "b2")},
          {0, play("drag")},
          {0, trig(kBread, false)},
          {1, shown(kBread, false)},
          {1, shown(kMakerBread, true)},
          {1, burst(kBurst)},
          {1, play("completion")},
          {1, speak()},
          {1, burst(kStars)},
          {3, handTo(-2.99f, -1.65f)},
          {3, comp(kMeat, "ItemDrag", true)},
          {3, trig(kMeat, true)},
          {3, flag(kMeat, "b1")}}},
        {"the meat into the pan; its bar runs out 9.9 s after it is shown",
         contact(kMeat, "fryPan"),
         {{0, manager("meatBaked")},
          {0, hand("hide")},
          {0, flag(kMeat, "b2")},
          {0, play("drag")},
          {0, trig(kMeat, false)},
          {1, shown(kPanMeat, true)},
          {1, shown(kMeat, false)},
          {1, burst(kStars)},
          {2, burst(kSmoke)},
          {2, play("stove")},
          {2, shown(kTimer, true)},
          {11.9, shown(kTimer, false)},
          {11.9, manager("meatDone")},
          {11.9, burst(kStars)},
          {11.9, stop("stove")},
          {11.9, play("completion")},
          {11.9, speak()},
          {11.9, burst(kBurst)},
          {13.9, comp(kPanMeat, "ItemDrag", true)},
          {13.9, trig(kPanMeat, true)},
          {13.9, trig(kPan, false)},
          {13.9, flag(kPanMeat, "oil2")},
          {13.9, handTo(5.09f, -2.65f)}}},
        {"the fried meat onto the other plate: gone at once",
         contact(kPanMeat, "trolli"),
         {{0, shown(kPanMeat, false)},
          {0, manager("meatBaked1")},
          {0, hand("hide")},
          {0, burst(kBurst)},
          {0, burst(kSmoke, "stop")},
          {0, play("completion")},
          {0, speak()},
          {0, trig(kPan, true)},
          {0, shown(kMeatPlate, true)},
          {2, comp(veg(1), "ItemDrag", true)},
          {2, trig(veg(1), true)},
          {2, flag(veg(1), "b1")},
          {2, handTo(0.5f, -2.2f)}}},
        vegetableOnTheTray(1, "vegi1"),
        cut(1, "vegi1", "vegi2Start"),
        {"the second vegetable ready",
         manager("vegi2Start"),
         {{1, comp(veg(2), "ItemDrag", true)},
          {1, trig(veg(2), true)},
          {1, handTo(0.5f, -2.2f)},
          {1, flag(veg(2), "b1")}}},
        vegetableOnTheTray(2, "vegi2"),
        cut(2, "vegi2", "vegi3Start"),
        {"the third vegetable ready",
         manager("vegi3Start"),
         {{0.1, comp(veg(3), "ItemDrag", true)}, {0.1, trig(veg(3), true)}, {0.1, flag(veg(3), "b1")}}},
        vegetableOnTheTray(3, "vegi3"),
        cut(3, "vegi3", "vegi4Start"),
        {"the toast ready",
         manager("vegi4Start"),
         {{2, comp(kMakerBread, "ItemDrag", true)}, {2, trig(kMakerBread, true)}, {2, flag(kMakerBread, "b1")}}},
        {"the toast onto the tray: gone at once, the two halves of the bun there",
         contact(kMakerBread, "Tray"),
         {{0, shown(kMakerBread, false)},
          {0, manager("makerBread1")},
          {0, hand("hide")},
          {0, burst(kBurst)},
          {0, order(kKnife, 12)},
          {0, shown(layer(3), true)},
          {0, shown(layer(5), true)},
          {0, burst(kStars)},
          {2, comp(kKnife, "ItemTouch", false)},
          {2, trig(kTrayBread, true)},
          {2, hand("show")}}},
        {"a tap on the bread on the tray",
         press(kTrayBread),
         {{0, manager("Bred1")},
          {0, hand("hide")},
          {0, burst(kStars)},
          {2, comp(kMeatPlate, "ItemDrag", true)},
          {2, trig(kMeatPlate, true)},
          {2, flag(kMeatPlate, "b1")},
          {2, order(kMeatPlate, 25)}}},
        {"the fried meat onto the burger",
         contact(kMeatPlate, "Tray"),
         {{0, manager("meatPlate1")},
          {0, hand("hide")},
          {0, trig(kMeatPlate, false)},
          {0, play("drag")},
          {0, flag(kMeatPlate, "b2")},
          {1, shown(kMeatPlate, false)},
          {1, shown(layer(4), true)},
          {1, burst(kStars)},
          {2, comp(kTrayBread, "itemTouch1", false)},
          {3, flag(kKetchup, "b1")},
          {5, comp(kKetchup, "itemTouch2", true)},
          {5, flag(kKetchup, "b2")},
          {5, trig(kKetchup, true)}}},
        {"a tap on the ketchup",
         press(kKetchup),
         {{0, manager("Ketchuo")},
          {0, flag(kKetchup, "b3")},
          {0, flag(kBurger + "ketchupItem", "b1")},
          {5, play("completion")},
          {5, speak()},
          {5, burst(kBurst)},
          {5, flag(kPlate, "b1")},
          {6.5, flag(kPlate, "b2")},
          {6.5, trig(addOn(0), true)},
          {6.5, comp(addOn(0), "AddOnDrag", true)}}},
        addOnOnTheTray(0, "AdOn1", "b3"),
        addOnOnTheTray(1, "AdOn2", "b5"),
        addOnOnTheTray(2, "AdOn3", "b7"),
        {"the level-up menu, 4 s after the last add-on",
         manager("AdOn3"),
         {{4, shown("Canvas/LevelUpMenu", true)},
          {4, shown("Canvas/MoreGames", false)},
          {4, flag("Canvas/LevelUpMenu/LevelUpImage", "levelUpIn")},
          {4, play("Congratulations")}}},
    };
}

// One play of the burger kitchen, from the scene's start to its level-up menu.
inline void expectBurgerPlayed(const Events& ev, Timing when = {}) {
    long scene = findEvent(ev, {{"ev", "scene"}, {"name", "Burger"}});
    // An ASSERT returns from this function only, which is why it must return void; the calling
    // test carries on. It also keeps a negative index from being cast to size_t further down.
    ASSERT_GE(scene, 0) << "the burger scene opened";
    // The opening is timed from this event, while the scene's index says where in the trace to
    // look. In the steps below the cause gives both.
    J start = sceneStart(ev, "Burger");
    expectAfter(ev, scene, start, 2, flag(kOil, "b1"), when);
    expectAfter(ev, scene, start, 2, trig(kOil, true), when);
    long from = scene;
    for (const Step& s : steps()) {
        // Puts the step's name into every failure inside the loop, including those reported from
        // within expectAfter.
        SCOPED_TRACE(s.what);
        long c = findEvent(ev, s.cause, static_cast<size_t>(from));
        ASSERT_GE(c, 0) << "never happened: " << s.cause.dump();
        // Every effect is looked for from the cause, so their order in the list does not matter
        // and one that fails says nothing about the next.
        for (const Then& t : s.then) expectAfter(ev, c, ev[static_cast<size_t>(c)], t.after, t.what, when);
        // Goes on just past the cause, not past its effects. Thus the three taps on the knife are
        // three different events, while "AdOn3", which starts in the same frame as the last drop,
        // can still be found as the cause of the level-up menu.
        from = c + 1;
    }
}

}  // namespace yt::test::burger
