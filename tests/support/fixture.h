// Test support: an engine on the test content (tests/content) or the game's
// own, stepped at a fixed 60 frames a second, with pointer input and its
// trace read through trace_match.h. The test components are in probes.h.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/engine.h"
#include "platform/sequence.h"
#include "platform/ui.h"
#include "support/probes.h"
#include "support/trace_match.h"

namespace yt::test {

class TestGame {
public:
    explicit TestGame(const std::string& scene, int w = 1920, int h = 1080, const std::string& content = "");
    ~TestGame();
    Engine& e() { return *engine; }
    void frames(int n);
    void seconds(double s);  // steps ceil(s * 60) frames
    ObjectRef obj(const std::string& path) const;
    Vec2 screenOf(const std::string& path) const;
    void press(Vec2 screen);
    void moveTo(Vec2 screen);
    void release();
    // Press and release on a button (or anything), a frame each.
    void click(const std::string& path);
    // Grabs the object at the centre of its box and carries it to `to` in
    // `steps` frames, a little further each frame, as a finger does; still held.
    void carry(const std::string& path, Vec2 to, int steps = 20);
    void toFrame(int64_t frame);  // steps frames until `frame` is the next to run

    Events events;                  // the trace, as it came
    std::vector<std::string> logs;  // log lines and content errors
    Events eventsOf(const std::string& ev) const;
    // Events of one kind whose fields match `match` (trace_match.h), from event number `from` on.
    Events find(const std::string& ev, const nlohmann::json& match = nlohmann::json::object(), size_t from = 0) const;
    // Frame of the first such event, -1 if none.
    int64_t frameOf(const std::string& ev, const nlohmann::json& match = nlohmann::json::object(),
                    size_t from = 0) const;
    size_t count(const nlohmann::json& pattern) const { return countEvents(events, pattern); }
    // Steps frames until an event matches (at most `limit` frames); its frame, or -1.
    int64_t until(const nlohmann::json& pattern, int limit = 600);
    int64_t frame() const { return engine->frameCount(); }  // the frame that ran last
    std::vector<std::string> linksOpened() const;           // the "url" events' links, in order
    std::vector<std::string> contentErrors() const;         // the log lines that are content errors

    std::unique_ptr<Engine> engine;
    int64_t frameNo = 0;
    Vec2 pointer{};
};

// A screen shape, for the tables of the screen-aspect rule: `moves` when its
// width divided by its height, as whole numbers, is above 1.
struct ScreenShape {
    const char* what;
    int w, h;
    bool moves;
};
inline void PrintTo(const ScreenShape& s, std::ostream* os) { *os << s.what; }

// A scene of the game's own content as the game starts it: the objects it
// keeps across scenes (the ad manager, the exit popup) first, and no
// promotion feeds from the network. `settings` go over content/settings.json.
struct GameScene : TestGame {
    explicit GameScene(const std::string& scene, int w = 1920, int h = 1080,
                       const std::vector<std::pair<std::string, std::string>>& settings = {});
};

}  // namespace yt::test
