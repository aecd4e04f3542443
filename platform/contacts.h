// Trigger contacts between box triggers.
//
// Each frame the enabled triggers of active objects are swept along x (sort
// and sweep); pairs that overlap now but did not in the previous frame raise a
// contact on both objects. A pair is forgotten as soon as one of its triggers
// is off or hidden, so switching a trigger off and on again while it overlaps
// raises a new contact. Contacts of one frame are delivered in a stable order
// (by the triggers' creation order); one whose trigger was switched off, or
// whose object was hidden, by an earlier contact of the same frame is dropped.
#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace yt {

class BoxTrigger;
class Engine;

struct Box {
    Vec2 min, max;
    uint64_t id;  // the trigger's serial
};

// Pairs (lower id first) of overlapping boxes; touching edges do not overlap.
void findOverlaps(std::vector<Box>& boxes, std::vector<std::pair<uint64_t, uint64_t>>& out);
// The same by testing every pair: the baseline the sweep is measured against.
void findOverlapsAllPairs(const std::vector<Box>& boxes, std::vector<std::pair<uint64_t, uint64_t>>& out);

class ContactSystem {
public:
    explicit ContactSystem(Engine& e) : engine_(e) {}
    void step();
    size_t overlapping() const { return previous_.size(); }

private:
    Engine& engine_;
    std::set<std::pair<uint64_t, uint64_t>> previous_;
    std::vector<Box> boxes_;
    std::vector<std::pair<uint64_t, BoxTrigger*>> bySerial_;  // this frame's boxes, by serial
    std::vector<std::pair<uint64_t, uint64_t>> pairs_;
};

}  // namespace yt
