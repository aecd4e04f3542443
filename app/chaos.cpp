#include "app/chaos.h"

#include <cstdio>

#include "platform/display.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace yt {

namespace {
const char* const kExitYes = "ExitCanvas/ExitPopup/Board/Yes";
const char* const kExitNo = "ExitCanvas/ExitPopup/Board/No";

std::string worldPoint(Vec3 w) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f,%.3f", w.x, w.y);
    return buf;
}
}  // namespace

std::vector<ScriptCommand> Chaos::beforeFrame(Engine& e, double t) {
    std::vector<ScriptCommand> out;
    endsNow_ = false;
    if (over_) return out;
    if (t >= end_) {
        over_ = endsNow_ = true;
        out.push_back({ScriptCommand::Release, t, ""});
        ObjectRef popup = e.findPath("ExitCanvas/ExitPopup");
        if (popup && popup->activeInHierarchy()) out.push_back({ScriptCommand::Click, t + 0.1, kExitNo});
        return out;
    }
    if (t < next_) return out;
    // A child's pace: a gesture, then a moment of looking.
    int kind = rng_.range(0, 100);
    double at = t;
    if (kind < 3) {
        out.push_back({ScriptCommand::KeyBack, at, ""});
    } else if (kind < 6) {
        // Keys of the highlight, a few at once as a child mashes them.
        static constexpr ScriptCommand::Kind keys[] = {ScriptCommand::KeyTab, ScriptCommand::KeyEnter,
                                                       ScriptCommand::KeySpace};
        // With the exit popup up only Tab: a choice could be its "yes".
        ObjectRef yes = e.findPath(kExitYes);
        int kinds = yes && yes->activeInHierarchy() ? 1 : 3;
        for (int n = rng_.range(1, 4); n > 0; --n) out.push_back({keys[rng_.range(0, kinds)], at, ""});
    } else if (kind < 18) {
        std::string target = somewhere(e);
        if (!onTheYesButton(e, target)) out.push_back({ScriptCommand::Click, at, target});
    } else {
        std::string from = somewhere(e);
        if (onTheYesButton(e, from)) from = worldPoint(e.screenToWorld({10, 10, 0}));  // a corner, away from it
        out.push_back({ScriptCommand::Press, at, from});
        double hold = kind < 50   ? rng_.range(0.05f, 0.25f)  // a tap
                      : kind < 60 ? rng_.range(0.8f, 2.0f)    // a long press
                                  : rng_.range(0.3f, 1.5f);   // a drag
        if (kind >= 60) {
            std::string to = somewhere(e);
            if (!onTheYesButton(e, to)) out.push_back({ScriptCommand::Move, at + 0.05, to, hold});
        }
        at += hold + 0.05;
        out.push_back({ScriptCommand::Release, at, ""});
    }
    next_ = at + rng_.range(0.2f, 1.5f);
    return out;
}

std::string Chaos::somewhere(Engine& e) {
    if (rng_.range(0, 2) == 0) {
        std::vector<std::string> pressable;
        e.forEachObject(
            [&](SceneObject& o) {
                if (!o.activeInHierarchy()) return;
                if (Ref<BoxTrigger> b = o.trigger(); b && b->enabled() && !o.isUI()) pressable.push_back(o.path());
                else if (Ref<Button> b = o.button(); b && b->reachable() && o.path() != kExitYes)
                    pressable.push_back(o.path());
            },
            false);
        if (!pressable.empty())
            return pressable[static_cast<size_t>(rng_.range(0, static_cast<int>(pressable.size())))];
    }
    float x = rng_.range(0.0f, static_cast<float>(e.screenWidth()));
    float y = rng_.range(0.0f, static_cast<float>(e.screenHeight()));
    return worldPoint(e.screenToWorld({x, y, 0}));
}

// A random point may land on the exit popup's "yes": leaving the game is not
// chaos the game must survive, it is the child's wish.
bool Chaos::onTheYesButton(Engine& e, const std::string& target) {
    ObjectRef yes = e.findPath(kExitYes);
    if (!yes || !yes->activeInHierarchy()) return false;
    // Where the press lands: a point, or the object's place on the screen
    // (a world object under the popup is pressed through the popup's button).
    Vec2 p;
    size_t comma = target.find(',');
    double x, y;
    if (comma != std::string::npos && parseNumber(target.substr(0, comma), x) &&
        parseNumber(target.substr(comma + 1), y)) {
        p = e.worldToScreen({static_cast<float>(x), static_cast<float>(y), 0});
    } else if (SceneObject* o = e.resolveTarget(target).get()) {
        p = e.screenPositionOf(*o);
    } else {
        return false;
    }
    Vec2 mn, mx;
    yes->canvasBox(mn, mx);
    Vec2 a = e.canvasToScreen(mn), b = e.canvasToScreen(mx);
    const float margin = 20;  // a finger is not a point
    return p.x >= a.x - margin && p.x <= b.x + margin && p.y >= a.y - margin && p.y <= b.y + margin;
}

}  // namespace yt
