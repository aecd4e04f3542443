// The levels played to their end in this run, for the stars on the road's
// tiles. One for each run (an engine system); nothing of it is saved.
#pragma once

#include <set>
#include <string>

#include "platform/engine.h"

namespace yt {

class PlayedLevels : public System {
public:
    explicit PlayedLevels(Engine&) {}
    void finished(const std::string& level) { levels_.insert(level); }
    bool played(const std::string& level) const { return levels_.count(level) != 0; }
    void step(float, float) override {}

private:
    std::set<std::string> levels_;
};

}  // namespace yt
