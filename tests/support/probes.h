// Small components of the tests that record what the engine does to them.
// Their names are the tests' own: the game registers none of them.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/members.h"
#include "platform/sequence.h"

namespace yt::test {

// Everything the probes saw, in order ("create A", "start A", ...).
std::vector<std::string>& journal();
void clearJournal();
bool journalHas(const std::string& entry);
size_t journalCount(const std::string& entry);
int64_t journalFrame(const std::string& entry);  // frame of the first such entry, -1 if none

class Probe : public Component {
    YT_CLASS(Probe, Component)
public:
    YT_FIELD(std::string, label);
    YT_FIELD(ObjectRef, other);
    void onCreate() override;
    void onStart() override;
    void onFrame(float) override;
    void onPress() override;
    void onDrag() override;
    void onRelease() override;
    void onContact(SceneObject& o) override;
    YT_METHOD(void, Mark, const std::string& text);
    YT_METHOD(void, Tick);
    YT_SEQUENCE(Count);     // notes each step with its frame
    YT_SEQUENCE(UseOther);  // touches `other` after a wait
};

// Follows the pointer while dragged; on a contact with a "target" it stops and
// starts its sequence Landed.
class Dragger : public Component {
    YT_CLASS(Dragger, Component)
public:
    YT_FIELD(bool, stopped, false);
    void onDrag() override;
    void onContact(SceneObject& o) override;
    YT_SEQUENCE(Landed);
};

}  // namespace yt::test
