#include "support/fixture.h"

#include <algorithm>
#include <cmath>

#include "platform/content.h"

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
    journalFrames().push_back(Engine::current() ? Engine::current()->frameCount() : -1);
}
}  // namespace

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

void Probe::describe(ClassBuilder<Probe>& c) {
    c.field("label", &Probe::label)
        .field("other", &Probe::other)
        .method("Mark", &Probe::Mark)
        .method("Tick", &Probe::Tick)
        .method("Count", &Probe::Count)
        .method("UseOther", &Probe::UseOther);
}
YT_COMPONENT(Probe);

void Dragger::onDrag() {
    if (stopped) return;
    Engine& e = *Engine::current();
    Vec2 p = e.input().pointerPosition();
    Vec3 w = e.screenToWorld({p.x, p.y, 0});
    Vec3 pos = self()->position();
    self()->setPosition({w.x, w.y, pos.z});
}

void Dragger::onContact(SceneObject& o) {
    if (o.tag() != "target" || stopped) return;
    stopped = true;
    self()->trigger()->disable();
    startSequence("Landed");
}

Sequence Dragger::Landed() {
    note("landed 0");
    co_await wait(1);
    note("landed 1");
    Engine::current()->log("landed 1");
    co_await wait(0.5);
    note("landed 1.5");
    Engine::current()->log("landed 1.5");
}

void Dragger::describe(ClassBuilder<Dragger>& c) {
    c.field("stopped", &Dragger::stopped).method("Landed", &Dragger::Landed);
}
YT_COMPONENT(Dragger);

TestGame::TestGame(const std::string& scene, int w, int h, const std::string& content) {
    journal().clear();
    journalFrames().clear();
    EngineOptions o{content.empty() ? YT_TEST_CONTENT_DIR : content, 7, w, h};
    engine = std::make_unique<Engine>(o);
    engine->trace().setListener([this](const Trace::Fields& f) { events.push_back(f); });
    engine->setLogSink([this](const std::string& s) { logs.push_back(s); });
    if (!scene.empty()) engine->loadSceneNow(scene);
}

TestGame::~TestGame() { engine.reset(); }

void TestGame::frames(int n) {
    for (int i = 0; i < n; ++i) {
        Ticks dt = frameNo == 0 ? 0 : fixedFrameTime(frameNo, 60) - fixedFrameTime(frameNo - 1, 60);
        engine->frame(dt);
        ++frameNo;
    }
}

void TestGame::seconds(double s) { frames(static_cast<int>(std::ceil(s * 60 - 1e-9))); }

ObjectRef TestGame::obj(const std::string& path) const { return engine->resolveTarget(path); }

Vec2 TestGame::screenOf(const std::string& path) const { return engine->screenPositionOf(*obj(path)); }

void TestGame::press(Vec2 s) {
    pointer = s;
    engine->input().pointerMove(s);
    engine->input().pointerDown(s);
}
void TestGame::moveTo(Vec2 s) {
    pointer = s;
    engine->input().pointerMove(s);
}
void TestGame::release() { engine->input().pointerUp(pointer); }

std::vector<Trace::Fields> TestGame::eventsOf(const std::string& ev) const {
    std::vector<Trace::Fields> out;
    for (const auto& f : events)
        if (f["ev"] == ev) out.push_back(f);
    return out;
}

std::vector<std::string> TestGame::linksOpened() const {
    std::vector<std::string> out;
    for (const auto& f : eventsOf("url")) out.push_back(f["url"]);
    return out;
}

std::vector<std::string> TestGame::contentErrors() const {
    std::vector<std::string> out;
    for (const auto& l : logs)
        if (l.rfind("content error", 0) == 0) out.push_back(l);
    return out;
}

}  // namespace yt::test
