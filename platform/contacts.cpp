/*
 * Each step rebuilds the list of boxes, sweeps it into pairs of serials and dispatches "contact"
 * for the pairs absent from the step before. Pairs are remembered as serials, not pointers, so
 * what is kept for comparison cannot dangle. Detection is complete before the first handler runs,
 * so whatever a handler moves or creates counts from the next step.
 */
#include "platform/contacts.h"

#include <algorithm>

#include "platform/display.h"
#include "platform/engine.h"

namespace yt {

namespace {
bool overlap(const Box& a, const Box& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
std::pair<uint64_t, uint64_t> ordered(uint64_t a, uint64_t b) { return a < b ? std::pair{a, b} : std::pair{b, a}; }
}  // namespace

void findOverlaps(std::vector<Box>& boxes, std::vector<std::pair<uint64_t, uint64_t>>& out) {
    out.clear();
    std::sort(boxes.begin(), boxes.end(),
              [](const Box& a, const Box& b) { return a.min.x < b.min.x || (a.min.x == b.min.x && a.id < b.id); });
    // With the boxes ordered by min.x, none after the first that starts at or past this box's
    // right edge can overlap it, so the inner loop stops there. With x ranges 0..2, 1..3 and 2..4,
    // the first box is tested against the second only.
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size() && boxes[j].min.x < boxes[i].max.x; ++j)
            if (overlap(boxes[i], boxes[j])) out.push_back(ordered(boxes[i].id, boxes[j].id));
    // The sweep finds pairs in x order; sorting by id makes the order independent of positions.
    std::sort(out.begin(), out.end());
}

void findOverlapsAllPairs(const std::vector<Box>& boxes, std::vector<std::pair<uint64_t, uint64_t>>& out) {
    out.clear();
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (overlap(boxes[i], boxes[j])) out.push_back(ordered(boxes[i].id, boxes[j].id));
    std::sort(out.begin(), out.end());
}

void ContactSystem::step() {
    boxes_.clear();
    bySerial_.clear();
    for (const Ref<Component>& r : engine_.componentsOf(ComponentKind::BoxTrigger)) {
        auto* t = static_cast<BoxTrigger*>(r.get());
        if (!t || !t->enabled() || !t->object()->activeInHierarchy()) continue;
        Box b;
        t->box(b.min, b.max);
        b.id = t->serial();
        boxes_.push_back(b);
        bySerial_.emplace_back(b.id, t);
    }
    // With no boxes but old pairs left the step goes on, so that previous_ is emptied and a later
    // overlap counts as new.
    if (boxes_.empty() && previous_.empty()) return;
    auto bySerial = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::sort(bySerial_.begin(), bySerial_.end(), bySerial);
    // The search needs no end check: pairs_ is built from boxes_, and each box got its bySerial_
    // entry along with it.
    auto trigger = [&](uint64_t serial) {
        return std::lower_bound(bySerial_.begin(), bySerial_.end(), std::pair<uint64_t, BoxTrigger*>{serial, nullptr},
                                bySerial)
            ->second;
    };
    findOverlaps(boxes_, pairs_);

    std::set<std::pair<uint64_t, uint64_t>> now;
    std::vector<std::pair<BoxTrigger*, BoxTrigger*>> started;
    for (auto& p : pairs_) {
        BoxTrigger* a = trigger(p.first);
        BoxTrigger* b = trigger(p.second);
        // Two triggers of one object make no contact and are not remembered.
        if (a->object() == b->object()) continue;
        now.insert(p);
        if (!previous_.count(p)) started.emplace_back(a, b);
    }
    previous_ = std::move(now);

    auto live = [&](BoxTrigger* t, uint64_t serial) {
        return engine_.resolveComponent(t->index(), serial) && t->enabled() && t->object()->activeInHierarchy();
    };
    for (auto& [a, b] : started) {
        uint64_t sa = a->serial(), sb = b->serial();
        ObjectRef oa = a->object(), ob = b->object();
        if (!live(a, sa) || !live(b, sb)) continue;
        auto deliver = [&](ObjectRef self, ObjectRef other) {
            SceneObject* s = self.get();
            if (!s || !s->activeInHierarchy() || !other) return;
            Trace::Fields f;
            f["object"] = s->path();
            f["other"] = other->path();
            f["tag"] = other->tag();
            engine_.traceEvent("contact", f);
            // Iterating over a copy lets a handler add or remove components; both refs are
            // resolved again each round because a handler may destroy either.
            std::vector<Ref<Component>> comps = s->components();
            for (const Ref<Component>& r : comps) {
                Component* c = r.get();
                SceneObject* o = other.get();
                if (!c || !o) continue;
                engine_.dispatch(*c, "contact", [&] { c->onContact(*o); });
            }
        };
        deliver(oa, ob);
        if (live(b, sb)) deliver(ob, oa);
    }
}

}  // namespace yt
