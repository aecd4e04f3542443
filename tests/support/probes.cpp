/*
 * Components that write a line to a shared journal whenever the engine calls them, with lookups
 * over that journal. The lines and their frame numbers live in two parallel lists that last for
 * the whole process, so a test that needs a clean start clears them first. Sequences note a line
 * after each wait, which lets a test check when they resumed.
 */
#include "support/probes.h"

#include <algorithm>

#include "platform/display.h"
#include "platform/engine.h"

namespace yt::test {

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

namespace {
std::vector<int64_t>& journalFrames() {
    static std::vector<int64_t> f;
    return f;
}
void note(const std::string& s) {
    journal().push_back(s);
    // Adds one frame per line, so an index means the same entry in both lists; -1 stands for no
    // current engine.
    journalFrames().push_back(Engine::current() ? Engine::current()->frameCount() : -1);
}
}  // namespace

// Both lists go together, or journalFrame would pair lines with the wrong frames.
void clearJournal() {
    journal().clear();
    journalFrames().clear();
}

bool journalHas(const std::string& entry) {
    return std::find(journal().begin(), journal().end(), entry) != journal().end();
}
size_t journalCount(const std::string& entry) {
    return static_cast<size_t>(std::count(journal().begin(), journal().end(), entry));
}
int64_t journalFrame(const std::string& entry) {
    auto it = std::find(journal().begin(), journal().end(), entry);
    return it == journal().end() ? -1 : journalFrames()[static_cast<size_t>(it - journal().begin())];
}

void Probe::onCreate() { note("create " + label); }
void Probe::onStart() { note("start " + label); }
void Probe::onFrame(float) { note("frame " + label); }
void Probe::onPress() { note("press " + label); }
void Probe::onDrag() { note("drag " + label); }
void Probe::onRelease() { note("release " + label); }
void Probe::onContact(SceneObject& o) { note("contact " + label + " " + o.tag()); }
void Probe::Mark(const std::string& text) { note("mark " + label + " " + text); }
void Probe::Tick() { note("tick " + label); }

Sequence Probe::Count() {
    note("count " + label + " 0");
    co_await wait(2);
    note("count " + label + " 2");
    co_await wait(0);
    note("count " + label + " next");
    co_await wait(0.5);
    note("count " + label + " end");
}

Sequence Probe::UseOther() {
    co_await wait(1);
    other->setActive(false);  // `other` may be gone by now
    other->setFlag("b1");
    note("used " + label);
}

YT_COMPONENT(Probe);

void Dragger::onDrag() {
    if (stopped) return;
    Engine& e = *Engine::current();
    Vec2 p = e.input().pointerPosition();
    Vec3 w = e.screenToWorld({p.x, p.y, 0});
    // Only x and y follow the pointer; the object's own z is kept, so dragging does not change its
    // depth.
    Vec3 pos = self()->position();
    self()->setPosition({w.x, w.y, pos.z});
}

void Dragger::onContact(SceneObject& o) {
    if (o.tag() != "target" || stopped) return;
    // Set before anything else, so later drags and contacts return early and Landed is started
    // here only once.
    stopped = true;
    self()->trigger()->disable();
    startSequence("Landed");
}

Sequence Dragger::Landed() {
    note("landed 0");
    co_await wait(1);
    note("landed 1");
    Engine::current()->log("landed 1");
    // The waits add up, 1 and then 0.5, hence the 1.5 in the next note.
    co_await wait(0.5);
    note("landed 1.5");
    Engine::current()->log("landed 1.5");
}

YT_COMPONENT(Dragger);

}  // namespace yt::test
