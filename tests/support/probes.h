// Small components of the tests that record what the engine does to them.
// Their names are the tests' own: the game registers none of them.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/sequence.h"

namespace yt::test {

// Everything the probes saw, in order ("create A", "start A", ...).
std::vector<std::string>& journal();
void clearJournal();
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
    Sequence Count();     // notes each step with its frame
    Sequence UseOther();  // touches `other` after a wait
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

}  // namespace yt::test
