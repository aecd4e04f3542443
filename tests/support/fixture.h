// Test support: an engine on the test content (tests/content), stepped at a
// fixed 60 frames a second, and a few small components that record what the
// engine does to them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/engine.h"
#include "platform/sequence.h"
#include "platform/ui.h"

namespace yt::test {

// Everything the probes saw, in order ("create A", "start A", ...).
std::vector<std::string>& journal();
bool journalHas(const std::string& entry);
size_t journalCount(const std::string& entry);
int64_t journalFrame(const std::string& entry);  // frame of the first such entry, -1 if none

class Probe : public Component {
public:
    std::string label;
    ObjectRef other;
    void onCreate() override;
    void onStart() override;
    void onFrame(float) override;
    void onPress() override;
    void onDrag() override;
    void onRelease() override;
    void onContact(SceneObject& o) override;
    void Mark(const std::string& text);
    void Tick();
    Sequence Count();          // notes each step with its frame
    Sequence UseOther();       // touches `other` after a wait
    static void describe(ClassBuilder<Probe>& c);
};

// Follows the pointer while dragged; on a contact with a "target" it stops and
// starts its sequence Landed.
class Dragger : public Component {
public:
    bool stopped = false;
    void onDrag() override;
    void onContact(SceneObject& o) override;
    Sequence Landed();
    static void describe(ClassBuilder<Dragger>& c);
};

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
    std::vector<Trace::Fields> events;  // the trace, as it came
    std::vector<std::string> logs;      // log lines and content errors
    std::vector<Trace::Fields> eventsOf(const std::string& ev) const;
    std::vector<std::string> linksOpened() const;    // the "url" events' links, in order
    std::vector<std::string> contentErrors() const;  // the log lines that are content errors

    std::unique_ptr<Engine> engine;
    int64_t frameNo = 0;
    Vec2 pointer{};
};

}  // namespace yt::test
