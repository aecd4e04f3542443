// The nuggets kitchen's rules, checked in a trace: for every step, what the
// child's drop, tap or press does in its own frame and what follows after
// each wait, to the frame; the two stove timers; the tick button and the
// change to the party table. Shared by the in-process playthrough and the run
// of the real program by itself.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "support/trace_match.h"

namespace yt::test {

namespace nuggets {

using J = nlohmann::json;
inline const std::string K = "Kitchen/";

// The steps that follow one event of the trace, each `seconds` after it.
struct After {
    const Events& ev;
    long at;
    Timing when;
    void operator()(double seconds, const J& pattern) const {
        expectAfter(ev, at, ev[static_cast<size_t>(at)], seconds, pattern, when);
    }
    void all(double seconds, std::initializer_list<J> patterns) const {
        for (const J& p : patterns) (*this)(seconds, p);
    }
    // The hint hand moved to (x, y) `seconds` later (positions are floats in the trace).
    void hand(double seconds, double x, double y) const {
        for (size_t i = static_cast<size_t>(at); i < ev.size(); ++i)
            if (matches(ev[i], {{"ev", "hand"}, {"action", "reposition"}}) &&
                when.after(ev[i], ev[static_cast<size_t>(at)], seconds) &&
                std::fabs(ev[i]["x"].get<double>() - x) < 1e-4 && std::fabs(ev[i]["y"].get<double>() - y) < 1e-4)
                return;
        ADD_FAILURE() << "the hand not moved to (" << x << ", " << y << ") " << seconds << " s after "
                      << ev[static_cast<size_t>(at)].dump();
    }
};

inline J flag(const std::string& object, const char* f) {
    return {{"ev", "flag"}, {"object", K + object}, {"flag", f}};
}
inline J trig(const std::string& object, bool on) {
    return {{"ev", "trigger"}, {"object", K + object}, {"enabled", on}};
}
inline J shown(const std::string& path, bool on) { return {{"ev", "active"}, {"object", path}, {"value", on}}; }
inline J play(const char* sound) { return {{"ev", "sound"}, {"action", "play"}, {"name", sound}}; }
// The kitchen stops only sounds that last until then: the mincer, the pour, the sizzle and the knife loop.
inline J stop(const char* sound) {
    return {{"ev", "sound"}, {"action", "stop"}, {"name", sound}, {"wasPlaying", true}};
}
inline J voice() { return {{"ev", "sound"}, {"action", kSpoken}, {"name", kExpressions}}; }
inline J particle(const char* object, const char* action) {
    return {{"ev", "particle"}, {"object", object}, {"action", action}};
}
inline J seq(const char* name, const char* cls = "Level3Manager") {
    return {{"ev", "sequence"}, {"class", cls}, {"name", name}};
}
inline J drag(const std::string& object, bool on) {
    return {{"ev", "component"}, {"object", K + object}, {"class", "nugDrag"}, {"enabled", on}};
}
inline J handHide() { return {{"ev", "hand"}, {"action", "hide"}}; }
inline J celebration() { return {{"ev", "particle"}, {"object", "explosion"}, {"action", "play"}}; }

// The first event matching `pattern` from index `from`; fails the test when missing.
inline long need(const Events& ev, const J& pattern, long from, const char* what) {
    long i = findEvent(ev, pattern, static_cast<size_t>(std::max(from, 0L)));
    EXPECT_GE(i, 0) << what << ": " << pattern.dump();
    return i;
}

// How many events in the frame of event i match.
inline size_t inFrame(const Events& ev, long i, const J& pattern) {
    J p = pattern;
    p["frame"] = ev[static_cast<size_t>(i)]["frame"];
    return countEvents(ev, p);
}

}  // namespace nuggets

// One play of the kitchen, from the scene's start to the party table.
inline void expectNuggetsPlayed(const Events& ev, Timing when = {}) {
    using namespace nuggets;
    long scene = findEvent(ev, {{"ev", "scene"}, {"name", "Nuggets"}});
    ASSERT_GE(scene, 0) << "the kitchen opened";
    J start = sceneStart(ev, "Nuggets");
    expectAfter(ev, scene, start, 2, flag("meatPlate", "b1"), when);
    expectAfter(ev, scene, start, 2, trig("meatPlate", true), when);

    // A drop: the item's contact with the tag, and what comes in its own frame.
    auto contact = [&](const std::string& item, const char* tag, long from) {
        return need(ev, {{"ev", "contact"}, {"object", K + item}, {"tag", tag}}, from, "dropped");
    };
    auto press = [&](const std::string& object, long from) {
        return need(ev, {{"ev", "press"}, {"object", K + object}}, from, "tapped");
    };

    // The meat into the machine.
    long c = contact("meatPlate", "sandwitch", scene);
    if (c < 0) return;
    After a{ev, c, when};
    a.all(0, {flag("meatPlate", "b2"), trig("meatPlate", false), seq("ExitItem"), handHide(), play("drag")});
    a.all(4, {flag("keemaMachine", "b1"), flag("keemaBowl", "keema"), particle("keemaPart", "play"), play("machine")});
    a.all(11, {stop("machine"), flag("keemaMachine", "b2"), particle("keemaPart", "stop"), play("completion"), voice(),
               celebration()});
    a(12, flag("spoon", "b1"));
    a.all(14, {{{"ev", "state"}, {"object", K + "spoon"}, {"state", "spoon1"}, {"by", "play"}}, trig("spoon", true)});

    // Five taps on the spoon: each nugget 4.5 s after its tap (a frame later,
    // the spoon's sequence first waits a frame), the spoon ready 2 s after that.
    long from = c;
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE("spoon tap " + std::to_string(k));
        long t = press("spoon", from);
        if (t < 0) return;
        After s{ev, t, when};
        s.all(0, {trig("spoon", false), seq("spoonMove", "spoonTouch")});
        s(1.0 / 60, {{"ev", "state"}, {"object", K + "spoon"}, {"state", "spoon2"}});
        s(4.5 + 1.0 / 60, shown(K + "plateNug/Nugget" + std::to_string(k), true));
        s.all(6.5 + 1.0 / 60, {{{"ev", "state"}, {"object", K + "spoon"}, {"state", "spoon1"}}, trig("spoon", true)});
        if (k == 5) {
            s.all(6.5 + 1.0 / 60,
                  {{{"ev", "component"}, {"object", K + "spoon"}, {"class", "StateMachine"}, {"enabled", false}},
                   trig("oil", true),
                   flag("oil", "b1")});
            s.hand(6.5 + 1.0 / 60, -1.48, -1.82);
        }
        from = t + 1;
    }

    // The oil into the pan; the hand stays until the release.
    c = contact("oil", "fryPan", from);
    if (c < 0) return;
    After o{ev, c, when};
    o.all(0, {flag("oil", "b2"), trig("oil", false), seq("StartOil")});
    EXPECT_EQ(inFrame(ev, c, handHide()), 0u) << "the oil's contact leaves the hint hand";
    o.all(1, {play("drop"), {{"ev", "flag"}, {"object", "Mommy/Arm"}, {"flag", "oil"}}});
    o.all(8, {stop("drop"), trig("plateNug", true), flag("plateNug", "b1")});

    // The nuggets into the pan, fried for 9.9 s once the smoke starts.
    c = contact("plateNug", "fryPan", c);
    if (c < 0) return;
    After n{ev, c, when};
    n.all(0, {flag("plateNug", "b2"), trig("plateNug", false), seq("NugBake"), handHide(), play("drag")});
    for (int k = 1; k <= 5; ++k) n(1.5, shown(K + "plateNug/Nugget" + std::to_string(k), false));
    n(1.5, shown(K + "fryPanNug", true));
    n.all(3, {particle("smoke", "play"), play("stove"), drag("plateNug", false), shown("Canvas/timeBar1", true)});
    n.all(3 + 9.9, {shown("Canvas/timeBar1", false), particle("smoke", "stop"), seq("NugBakedd")});
    n.all(3 + 9.9, {stop("stove"), particle("Sparkles/starExp", "play"), play("completion"), voice(), celebration()});
    n.all(3 + 9.9 + 2, {flag("fryPanNug", "b1"), trig("fryPanNug", true), trig("plateNug", true)});
    n.hand(3 + 9.9 + 2, 5, -1.82);

    // The fried nuggets onto their plate.
    c = contact("fryPanNug", "trolli", c);
    if (c < 0) return;
    After m{ev, c, when};
    m.all(0, {seq("NugMove"), handHide(), play("drag"), flag("fryPanNug", "b2"), trig("fryPanNug", false),
              trig("plateNug", false)});
    m.all(1, {particle("Sparkles/starExp", "play"), shown(K + "fryPanNug", false), play("completion"), voice()});
    for (int k = 1; k <= 5; ++k) m(1, shown(K + "plateNug/Nugget" + std::to_string(k), true));
    m.all(3, {drag("veg1", true), trig("veg1", true), flag("veg1", "b1")});
    m.hand(3, 1, -1.58);

    // Three fruits onto the board, each cut with the knife.
    const char* toCut[] = {"sideTray/Apple1", "sideTray/Mango1", "sideTray/Strabry1"};
    const char* pieces[] = {"sideTray/AppleCut", "sideTray/MangoCut", "sideTray/StrawberryCut"};
    const char* next[] = {"vegi2Start", "vegi3Start", "vegi4Start"};
    const size_t voices[] = {3, 2, 1};
    for (int k = 1; k <= 3; ++k) {
        std::string fruit = "veg" + std::to_string(k);
        SCOPED_TRACE(fruit);
        c = contact(fruit, "Tray", c);
        if (c < 0) return;
        After f{ev, c, when};
        std::string vegi = "vegi" + std::to_string(k);
        f.all(0, {seq(vegi.c_str()), handHide(), trig(fruit, false), flag(fruit, "b2"), play("drag")});
        f.all(1.5,
              {shown(K + fruit, false), shown(K + toCut[k - 1], true), play("completion"), voice(), celebration()});
        f.all(3.5, {trig("knife", true), {{"ev", "state"}, {"object", K + "knife"}, {"state", "knife1"}}});
        if (k == 1) f(3.5, {{"ev", "component"}, {"object", K + "knife"}, {"class", "knifeTouch"}, {"enabled", true}});
        long t = press("knife", c);
        if (t < 0) return;
        After cut{ev, t, when};
        cut.all(0, {trig("knife", false),
                    seq(vegi.c_str(), "knifeTouch"),
                    play("knife"),
                    {{"ev", "order"}, {"object", K + "knife"}, {"order", 101}},
                    {{"ev", "state"}, {"object", K + "knife"}, {"state", "knifeMove1"}}});
        if (k == 1) cut(0, {{"ev", "state"}, {"object", K + toCut[0]}, {"state", "AppleOne"}});
        else cut(0, flag(toCut[k - 1], "b1"));
        cut.all(3.5, {particle("Sparkles/starExp", "play"), shown(K + toCut[k - 1], false),
                      shown(K + pieces[k - 1], true), play("completion")});
        long done = need(ev, shown(K + pieces[k - 1], true), t, "pieces shown");
        if (done >= 0) { EXPECT_EQ(inFrame(ev, done, voice()), voices[k - 1]) << "spoken praise with the cut"; }
        cut(4.5, stop("knife"));
        cut(6.5, seq(next[k - 1]));
    }
    // The next fruits, then the bowl and the board with the cut fruit.
    long s2 = need(ev, seq("vegi2Start"), scene, "second fruit");
    if (s2 >= 0) {
        After{ev, s2, when}.all(1, {drag("veg2", true), trig("veg2", true), flag("veg2", "b1")});
        After{ev, s2, when}.hand(1, 1, -2.2);
    }
    long s3 = need(ev, seq("vegi3Start"), scene, "third fruit");
    if (s3 >= 0) {
        After{ev, s3, when}.all(0.1, {drag("veg3", true), trig("veg3", true), flag("veg3", "b1")});
        long ready = need(ev, flag("veg3", "b1"), s3, "third fruit ready");
        if (ready >= 0) {
            EXPECT_EQ(inFrame(ev, ready, {{"ev", "hand"}}), 0u) << "the hand stays where the second fruit went";
        }
    }
    long s4 = need(ev, seq("vegi4Start"), scene, "the bowl");
    if (s4 < 0) return;
    After b{ev, s4, when};
    b.all(0.1, {trig("bowl", true), flag("bowl", "b1")});
    b.all(1.1,
          {celebration(), shown(K + "sideTray", false), shown(K + "sideTray1", true), play("completion"), voice()});
    b.all(2.1, {trig("sideTray1", true), flag("sideTray1", "b1"), drag("sideTray1", true)});
    b.hand(2.1, 7.3, -2.42);

    // The cut fruit into the bowl, then the cream.
    c = contact("sideTray1", "Bowl", s4);
    if (c < 0) return;
    After t{ev, c, when};
    t.all(0, {seq("trayMove"), handHide(), trig("sideTray1", false), flag("sideTray1", "b2"), play("drag")});
    t(1, shown(K + "bowl/Fruit", true));  // the bowl's box, switched on again then, is still on
    t.all(2, {celebration(), play("completion"), voice()});
    t.all(3, {drag("sideTray1", false), trig("cream", true), flag("cream", "b1"), drag("cream", true)});
    c = contact("cream", "Bowl", c);
    if (c < 0) return;
    After cr{ev, c, when};
    cr.all(0, {seq("creamMove"), handHide(), trig("cream", false), flag("cream", "b2"), flag("bowl", "b2"),
               play("liquid")});
    cr.all(7, {stop("liquid"), celebration(), play("completion"), voice()});
    cr(8, flag("washedPanel", "b1"));
    cr.hand(8, 4.53, 0.358);
    cr.all(9.3, {shown("Canvas/washButton", true), {{"ev", "hand"}, {"action", "show"}}});

    // The wash button, then the potato onto the board and its cut.
    long w = need(ev, {{"ev", "click"}, {"object", "Canvas/washButton"}, {"method", "washPotato"}}, c, "washed");
    if (w < 0) return;
    After wa{ev, w, when};
    wa.all(0, {flag("washedPanel", "b2"), shown("Canvas/washButton", false), particle("showerPart", "play"), handHide(),
               play("shower"), seq("washedd")});
    wa.all(6, {particle("showerPart", "stop"), flag("washedPanel", "b3")});
    wa.all(7, {stop("shower"), play("completion"), voice(), celebration()});
    wa.all(8, {trig("sideTray1", true),
               trig("potato", true),
               flag("potato", "b1"),
               drag("potato", true),
               {{"ev", "order"}, {"object", K + "potato"}, {"order", 90}}});
    wa.hand(8, 1, -1.58);
    c = contact("potato", "Tray", w);
    if (c < 0) return;
    After p{ev, c, when};
    p.all(0, {seq("potatoMove"), handHide(), trig("potato", false), flag("potato", "b2"), play("drag"),
              trig("sideTray1", false)});
    p.all(1.5, {play("completion"), voice(), celebration()});
    p.all(3.5, {trig("knife", true), {{"ev", "state"}, {"object", K + "knife"}, {"state", "knife1"}}});
    long t4 = press("knife", c);
    if (t4 < 0) return;
    After cut4{ev, t4, when};
    cut4.all(0, {trig("knife", false), seq("vegi4", "knifeTouch"), play("knife")});
    cut4.all(3.5, {particle("Sparkles/starExp", "play"), shown(K + "potato", false), shown(K + "trayItem", true),
                   play("completion"), voice()});
    cut4(4.5, stop("knife"));
    cut4(6.5, seq("potatoBake"));
    cut4.all(7.5, {trig("trayItem", true), flag("trayItem", "b1"), drag("trayItem", true)});
    EXPECT_EQ(findEvent(ev, trig("knife", true), static_cast<size_t>(t4)), -1) << "the knife is done";
    cut4.hand(7.5, -1.98, -1.23);

    // The cut potato into the pan, fried, served on the meat plate.
    c = contact("trayItem", "fryPan", t4);
    if (c < 0) return;
    After f{ev, c, when};
    f.all(0, {seq("trayItem1"), handHide(), flag("trayItem", "b2")});
    EXPECT_EQ(inFrame(ev, c, trig("trayItem", false)), 0u) << "the cut potato's box stays on until it is hidden";
    f.all(1.5, {shown(K + "panFries", true), shown(K + "trayItem", false), particle("Sparkles/starExp", "play")});
    f.all(3, {particle("smoke", "play"), play("stove"), shown("Canvas/timeBar1", true)});
    f.all(3 + 9.9, {shown("Canvas/timeBar1", false), particle("smoke", "stop"), seq("friesBakedd"), stop("stove")});
    long fried = need(ev, seq("friesBakedd"), c, "fries fried");
    if (fried >= 0) {
        EXPECT_EQ(inFrame(ev, fried, play("completion")), 2u) << "the chime twice";
        EXPECT_EQ(inFrame(ev, fried, voice()), 2u) << "and two voices";
    }
    f.all(3 + 9.9 + 2, {drag("meatPlate", false), trig("meatPlate", true), drag("panFries", true),
                        trig("panFries", true), flag("panFries", "b1")});
    f.hand(3 + 9.9 + 2, 5.83, -2.98);
    c = contact("panFries", "Cart", c);
    if (c < 0) return;
    After sv{ev, c, when};
    sv.all(0, {seq("bakedFries"), handHide(), trig("panFries", false), flag("panFries", "b2")});
    sv.all(1.5, {shown(K + "panFries", false), shown(K + "meatPlate/fries", true), play("completion"), voice(),
                 particle("Sparkles/starExp", "play")});
    sv(3, shown("Canvas/tickBtn", true));

    // The tick button, and the party table 1.5 s later.
    long tick = need(ev, {{"ev", "click"}, {"object", "Canvas/tickBtn"}, {"method", "levelMove"}}, c, "tick");
    if (tick < 0) return;
    After e{ev, tick, when};
    e.all(0, {celebration(), play("completion"), voice(), shown("Canvas/tickBtn", false), seq("startLevelNext")});
    e(1.5, {{"ev", "scene"}, {"name", "Level3Part"}});
    // Nothing ever lands on the board again once the potato is on it.
    long onBoard = findEvent(ev, {{"ev", "contact"}, {"other", K + "sideTray1"}}, static_cast<size_t>(t4));
    EXPECT_EQ(onBoard, -1) << "the board takes nothing after the potato";
}

}  // namespace yt::test
