// Reading a trace in tests: events matched by patterns, found in order, and
// timed against one another. Used on the in-process trace (TestGame::events)
// and on the trace a real run writes (playHeadless).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace yt::test {

using Events = std::vector<nlohmann::json>;

// Every field of the pattern is in the event with the same value; a list in
// the pattern means any one of its values (unless the event's value is a list).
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

// Every matching event from index `from` on.
inline Events findAll(const Events& ev, const nlohmann::json& pattern, size_t from = 0) {
    Events out;
    for (size_t i = from; i < ev.size(); ++i)
        if (matches(ev[i], pattern)) out.push_back(ev[i]);
    return out;
}

inline size_t countEvents(const Events& ev, const nlohmann::json& pattern) { return findAll(ev, pattern).size(); }

// The frame of the event at index i; -1 for -1.
inline int64_t frameAt(const Events& ev, long i) {
    return i < 0 ? -1 : ev[static_cast<size_t>(i)]["frame"].get<int64_t>();
}

// The patterns appear in this order (other events may come between); their indexes.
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
                        const nlohmann::json& pattern, Timing when = {}) {
    for (size_t i = static_cast<size_t>(std::max(from, 0L)); i < ev.size(); ++i)
        if (matches(ev[i], pattern) && when.after(ev[i], ref, seconds)) return;
    ADD_FAILURE() << pattern.dump() << " not " << seconds << " s after " << ref.dump();
}

// The voice expressions of every level's sound player.
inline const nlohmann::json kExpressions = {"well_done", "yummy",      "great_job", "wow",
                                            "super",     "you_did_it", "awesome",   "so_tasty"};
// A spoken line asked for: played at once, or waiting while another voice speaks.
inline const nlohmann::json kSpoken = {"play", "wait"};

// The frame a scene's components start up in: a scene changed to at the end of
// a frame starts in the next one; the first scene of a run starts in frame 0.
inline nlohmann::json sceneStart(const Events& ev, const std::string& scene) {
    long i = findEvent(ev, {{"ev", "scene"}, {"name", scene}});
    if (i < 0) return nullptr;
    nlohmann::json start = ev[static_cast<size_t>(i)];
    if (start["frame"] != 0) start["frame"] = start["frame"].get<int64_t>() + 1;
    return start;
}

}  // namespace yt::test
