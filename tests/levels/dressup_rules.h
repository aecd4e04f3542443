// The dress-up level's rules, checked in a trace: what a choice pressed and a
// copy dropped on a drop area do in their own frame. Shared by the in-process
// tests and the runs of the real program.
#pragma once

#include <string>

#include "support/trace_match.h"

namespace yt::test {

struct DressCategory {
    const char* select;  // the choice method
    const char* area;    // the drop area's tag
    const char* worn;    // what the character wears of it
    float handX, handY;  // where the hint hand goes when a choice is pressed
};

inline const DressCategory kDressCategories[] = {
    {"CapSelect", "dummy1", "Level/Kid/Box", -2.08f, -0.53f},
    {"DressSelect", "dummy2", "Level/Kid/Bottle", 0.4f, -1},
    {"PopCornSelect", "dummy3", "Level/Kid/PopCorn", 1.7f, -1},
    {"GlassSelect", "dummy4", "Level/Kid/Ribbon", -2.08f, -0.53f},
};

// Every choice pressed and every drop in the trace, each checked in its own
// frame; returns how many drops there were.
inline size_t expectDressUpRules(const Events& ev) {
    using J = nlohmann::json;
    size_t drops = 0;
    for (size_t i = 0; i < ev.size(); ++i) {
        const J& e = ev[i];
        for (int k = 0; k < 4; ++k) {
            const DressCategory& c = kDressCategories[k];
            long at = static_cast<long>(i);
            if (e["ev"] == "buttonPress" && e["method"] == c.select) {
                SCOPED_TRACE(e.dump());
                expectAfter(ev, at, e, 0,
                            {{"ev", "active"}, {"object", "Canvas/Grid" + std::to_string(k)}, {"value", false}});
                expectAfter(ev, at, e, 0, {{"ev", "sound"}, {"action", "play"}, {"name", "selection"}});
                expectAfter(ev, at, e, 0, {{"ev", "hand"}, {"action", "reposition"}, {"x", c.handX}, {"y", c.handY}});
                expectAfter(ev, at, e, 0, {{"ev", "hand"}, {"action", "show"}, {"x", c.handX}, {"y", c.handY}});
            }
            if (e["ev"] == "contact" && e["object"] == "dummyDress" && e["tag"] == c.area) {
                SCOPED_TRACE(e.dump());
                ++drops;
                for (const J& p : {J{{"ev", "sound"}, {"action", "play"}, {"name", "Stars"}},
                                   J{{"ev", "particle"}, {"object", "Level/StarPart"}, {"action", "play"}},
                                   J{{"ev", "particle"}, {"object", "Level/Explosion"}, {"action", "play"}},
                                   J{{"ev", "sound"}, {"action", kSpoken}, {"name", kExpressions}},
                                   J{{"ev", "hand"}, {"action", "hide"}},
                                   J{{"ev", "active"}, {"object", "dummyDress"}, {"value", false}}})
                    expectAfter(ev, at, e, 0, p);
            }
        }
    }
    return drops;
}

}  // namespace yt::test
