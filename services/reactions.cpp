#include "services/reactions.h"

#include <algorithm>

#include "platform/display.h"
#include "platform/engine.h"

namespace yt {

void Reactions::react() {
    if (moves.empty()) return;
    Ref<StateMachine> m = self()->get<StateMachine>();
    if (!m) {
        Engine::current()->contentError(self()->path() + " reacts but has no state machine");
        return;
    }
    auto in = [&](const std::vector<std::string>& list) {
        return std::find(list.begin(), list.end(), m->state()) != list.end();
    };
    if (!from.empty() && !in(from) && !in(moves)) return;
    // A reaction cut short by the next one would leave her where its hop had
    // taken her, and the next would start from there: back home first.
    if (!homeSet_) home_ = self()->localPosition();
    homeSet_ = true;
    if (in(moves)) self()->setLocalPosition(home_);
    m->play(moves[next_ % moves.size()]);
    ++next_;
}

void Reactions::everyone() {
    Engine* e = Engine::current();
    if (!e) return;
    std::vector<Ref<Reactions>> all;
    e->forEachObject(
        [&](SceneObject& o) {
            if (Ref<Reactions> r = o.get<Reactions>(); r && r->enabled()) all.push_back(r);
        },
        false);
    for (const Ref<Reactions>& r : all)
        if (r) r->react();
}

YT_COMPONENT(Reactions);

}  // namespace yt
