// The lunchbox level's rules, checked in a trace: what a contact of an item
// with the box does in its own frame, and what follows 1, 2 and 4 seconds
// later. Shared by the in-process playthrough, the runs of the real program
// and the play in a window.
#pragma once

#include <string>

#include "support/trace_match.h"

namespace yt::test {

// One play of the lunchbox level, from the scene's start to its level-up menu.
inline void expectLunchboxPlayed(const Events& ev, Timing when = {}) {
    using J = nlohmann::json;
    long scene = findEvent(ev, {{"ev", "scene"}, {"name", "Lunchbox"}});
    ASSERT_GE(scene, 0) << "the lunchbox scene opened";
    J start = sceneStart(ev, "Lunchbox");
    expectAfter(ev, scene, start, 2, {{"ev", "trigger"}, {"object", "Level/item1"}, {"enabled", true}}, when);
    expectAfter(ev, scene, start, 2, {{"ev", "flag"}, {"object", "Level/item1"}, {"flag", "b1"}}, when);

    const char* sequences[] = {"Item2Start", "Item3Start", "LevelUpp"};
    for (int k = 1; k <= 3; ++k) {
        std::string item = "Level/item" + std::to_string(k), next = "Level/item" + std::to_string(k + 1);
        SCOPED_TRACE(item);
        long press = findEvent(ev, {{"ev", "press"}, {"object", item}}, static_cast<size_t>(scene));
        ASSERT_GE(press, 0) << "pressed";
        expectAfter(ev, press, ev[static_cast<size_t>(press)], 0, {{"ev", "hand"}, {"action", "show"}}, when);
        long c = findEvent(ev, {{"ev", "contact"}, {"object", item}, {"tag", "tiffen"}}, static_cast<size_t>(press));
        ASSERT_GE(c, 0) << "carried onto the lunchbox";
        const J& contact = ev[static_cast<size_t>(c)];
        // In the contact's own frame, after it.
        for (const J& p :
             {J{{"ev", "flag"}, {"object", item}, {"flag", "b2"}},
              J{{"ev", "trigger"}, {"object", item}, {"enabled", false}}, J{{"ev", "hand"}, {"action", "hide"}},
              J{{"ev", "sequence"}, {"class", "tiffenManager"}, {"name", sequences[k - 1]}}})
            expectAfter(ev, c, contact, 0, p, when);
        if (k < 3) {
            expectAfter(ev, c, contact, 0, {{"ev", "sound"}, {"action", "play"}, {"name", "drag"}}, when);
            expectAfter(ev, c, contact, 1, {{"ev", "sound"}, {"action", "play"}, {"name", "completion"}}, when);
            expectAfter(ev, c, contact, 1, {{"ev", "sound"}, {"action", kSpoken}, {"name", kExpressions}}, when);
            expectAfter(ev, c, contact, 1, {{"ev", "particle"}, {"object", "Explosion"}, {"action", "play"}}, when);
            expectAfter(ev, c, contact, 2, {{"ev", "trigger"}, {"object", next}, {"enabled", true}}, when);
            expectAfter(ev, c, contact, 2, {{"ev", "flag"}, {"object", next}, {"flag", "b1"}}, when);
        } else {
            expectAfter(ev, c, contact, 2, {{"ev", "particle"}, {"object", "Explosion"}, {"action", "play"}}, when);
            expectAfter(ev, c, contact, 2, {{"ev", "sound"}, {"action", kSpoken}, {"name", kExpressions}}, when);
            for (const J& p : {J{{"ev", "active"}, {"object", "Canvas/LevelUpMenu"}, {"value", true}},
                               J{{"ev", "active"}, {"object", "Canvas/MoreGames"}, {"value", false}},
                               J{{"ev", "flag"}, {"object", "Canvas/LevelUpMenu/LevelUpImage"}, {"flag", "levelUpIn"}},
                               J{{"ev", "sound"}, {"action", "play"}, {"name", "Congratulations"}}})
                expectAfter(ev, c, contact, 4, p, when);
        }
        // The flag set while the item was carried (its state machine off)
        // plays the packed animation in the frame the child lets go.
        long release = findEvent(ev, {{"ev", "release"}, {"object", item}}, static_cast<size_t>(c));
        ASSERT_GE(release, 0) << "let go";
        expectAfter(ev, release, ev[static_cast<size_t>(release)], 0,
                    {{"ev", "state"}, {"object", item}, {"state", "packed"}}, when);
    }
}

}  // namespace yt::test
