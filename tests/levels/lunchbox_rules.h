// The lunchbox level's rules, checked in a trace: what a contact of an item
// with the box does in its own frame, and what follows 1, 2 and 4 seconds
// later. Shared by the in-process playthrough, the runs of the real program
// and the play in a window.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace yt::test {

using Events = std::vector<nlohmann::json>;

// Every field of the pattern is in the event with the same value; a list in
// the pattern means any one of its values.
inline bool matches(const nlohmann::json& e, const nlohmann::json& pattern) {
    for (const auto& [k, v] : pattern.items()) {
        if (!e.contains(k)) return false;
        bool oneOf = v.is_array() && !e[k].is_array();
        if (oneOf ? std::find(v.begin(), v.end(), e[k]) == v.end() : e[k] != v) return false;
    }
    return true;
}

// The first matching event from index `from` on, or -1.
inline long findEvent(const Events& ev, const nlohmann::json& pattern, size_t from = 0) {
    for (size_t i = from; i < ev.size(); ++i)
        if (matches(ev[i], pattern)) return static_cast<long>(i);
    return -1;
}

// The patterns appear in this order (other events may come between).
inline std::vector<long> expectInOrder(const Events& ev, const std::vector<nlohmann::json>& patterns, size_t from = 0) {
    std::vector<long> at;
    for (const nlohmann::json& p : patterns) {
        long i = findEvent(ev, p, from);
        EXPECT_GE(i, 0) << "missing, or out of order: " << p.dump();
        if (i < 0) break;
        at.push_back(i);
        from = static_cast<size_t>(i) + 1;
    }
    return at;
}

// When things happen. The fixed step of headless runs (60 frames a second) is
// checked to the frame; a window, whose frames take as long as they take, to
// within `slack` seconds after the due time.
struct Timing {
    double slack = 0;
    bool after(const nlohmann::json& e, const nlohmann::json& from, double seconds) const {
        if (slack == 0) return e["frame"].get<int64_t>() - from["frame"].get<int64_t>() == std::lround(seconds * 60);
        double late = e["t"].get<double>() - from["t"].get<double>() - seconds;
        return late > -1e-6 && late <= slack;
    }
};

// Something matching `pattern` happens `seconds` after the event `ref` (at
// index `from`, so a same-frame event must come after it).
inline void expectAfter(const Events& ev, long from, const nlohmann::json& ref, double seconds,
                        const nlohmann::json& pattern, Timing when) {
    for (size_t i = static_cast<size_t>(from); i < ev.size(); ++i)
        if (matches(ev[i], pattern) && when.after(ev[i], ref, seconds)) return;
    ADD_FAILURE() << pattern.dump() << " not " << seconds << " s after " << ref.dump();
}

// The level's spoken praise: the sound player's expressions.
inline const nlohmann::json kExpressions = {"well_done", "yummy", "great_job", "wow",
                                            "super",     "you_did_it", "awesome", "so_tasty"};

// One play of the lunchbox level, from the scene's start to its level-up menu.
inline void expectLunchboxPlayed(const Events& ev, Timing when = {}) {
    using J = nlohmann::json;
    long scene = findEvent(ev, {{"ev", "scene"}, {"name", "Lunchbox"}});
    ASSERT_GE(scene, 0) << "the lunchbox scene opened";
    // A scene changed to at the end of a frame starts up in the next one; the
    // first scene of a run starts in frame 0.
    J start = ev[static_cast<size_t>(scene)];
    if (start["frame"] != 0) start["frame"] = start["frame"].get<int64_t>() + 1;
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
        for (const J& p : {J{{"ev", "flag"}, {"object", item}, {"flag", "b2"}},
                           J{{"ev", "trigger"}, {"object", item}, {"enabled", false}},
                           J{{"ev", "hand"}, {"action", "hide"}},
                           J{{"ev", "sequence"}, {"class", "tiffenManager"}, {"name", sequences[k - 1]}}})
            expectAfter(ev, c, contact, 0, p, when);
        if (k < 3) {
            expectAfter(ev, c, contact, 0, {{"ev", "sound"}, {"action", "play"}, {"name", "drag"}}, when);
            expectAfter(ev, c, contact, 1, {{"ev", "sound"}, {"action", "play"}, {"name", "completion"}}, when);
            expectAfter(ev, c, contact, 1, {{"ev", "sound"}, {"action", "play"}, {"name", kExpressions}}, when);
            expectAfter(ev, c, contact, 1, {{"ev", "particle"}, {"object", "Explosion"}, {"action", "play"}}, when);
            expectAfter(ev, c, contact, 2, {{"ev", "trigger"}, {"object", next}, {"enabled", true}}, when);
            expectAfter(ev, c, contact, 2, {{"ev", "flag"}, {"object", next}, {"flag", "b1"}}, when);
        } else {
            expectAfter(ev, c, contact, 2, {{"ev", "particle"}, {"object", "Explosion"}, {"action", "play"}}, when);
            expectAfter(ev, c, contact, 2, {{"ev", "sound"}, {"action", "play"}, {"name", kExpressions}}, when);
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
