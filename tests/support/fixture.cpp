/*
 * Drives an engine inside the test process, frame by frame at a fixed 60 frames a second, with no
 * real clock involved. Trace events and log lines collect in two lists as the engine runs, and the
 * search helpers read those lists afterwards. Input helpers turn an object's path into a screen
 * position and feed the pointer, but the engine reacts only once frames are run.
 */
#include "support/fixture.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"

namespace yt::test {

TestGame::TestGame(const std::string& scene, int w, int h, const std::string& content) {
    clearJournal();
    EngineOptions o{content.empty() ? YT_TEST_CONTENT_DIR : content, 7, w, h};
    engine = std::make_unique<Engine>(o);
    // Connected before any scene loads, so loading is recorded too. The callbacks capture this, so
    // the object must stay at its address.
    engine->trace().setListener([this](const Trace::Fields& f) { events.push_back(nlohmann::json(f)); });
    engine->setLogSink([this](const std::string& s) { logs.push_back(s); });
    if (!scene.empty()) engine->loadSceneNow(scene);
}

// The engine goes first, while the lists its callbacks write to still exist.
TestGame::~TestGame() { engine.reset(); }

void TestGame::frames(int n) {
    for (int i = 0; i < n; ++i) {
        // Differences of running totals add up to the exact total, so rounding never builds up;
        // the very first frame lasts zero time.
        Ticks dt = frameNo == 0 ? 0 : fixedFrameTime(frameNo, 60) - fixedFrameTime(frameNo - 1, 60);
        engine->frame(dt);
        ++frameNo;
    }
}

// Rounds up, so 2.51 s is 151 frames; the small subtraction keeps a product just above a whole
// number from costing an extra frame.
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

Events TestGame::eventsOf(const std::string& ev) const { return findAll(events, {{"ev", ev}}); }

Events TestGame::find(const std::string& ev, const nlohmann::json& match, size_t from) const {
    nlohmann::json pattern = match;
    // Set last, so it overrides an "ev" in the pattern; an empty pattern becomes an object here.
    pattern["ev"] = ev;
    return findAll(events, pattern, from);
}

int64_t TestGame::frameOf(const std::string& ev, const nlohmann::json& match, size_t from) const {
    Events all = find(ev, match, from);
    return all.empty() ? -1 : all.front()["frame"].get<int64_t>();
}

int64_t TestGame::until(const nlohmann::json& pattern, int limit) {
    // Starts with events already recorded, so a past match returns without running a frame.
    size_t seen = 0;
    for (int i = 0; i <= limit; ++i, frames(1))
        for (; seen < events.size(); ++seen)
            if (matches(events[seen], pattern)) return events[seen]["frame"].get<int64_t>();
    return -1;
}

void TestGame::toFrame(int64_t f) { frames(static_cast<int>(f - frameNo)); }

void TestGame::click(const std::string& path) {
    press(screenOf(path));
    frames(1);
    release();
    frames(1);
}

// The pointer stays down at the end; the caller releases it.
void TestGame::carry(const std::string& path, Vec2 to, int steps) {
    press(screenOf(path));
    frames(1);
    Vec2 from = pointer;
    for (int i = 1; i <= steps; ++i) {
        moveTo({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
        frames(1);
    }
}

GameScene::GameScene(const std::string& scene, int w, int h,
                     const std::vector<std::pair<std::string, std::string>>& settings)
    : TestGame("", w, h, YT_GAME_CONTENT_DIR) {
    e().settings().set("feedHost", "");  // no promotion feeds from the network
    for (const auto& [k, v] : settings) e().settings().set(k, v);
    e().addScene("Persistent");  // the ad manager and the other kept objects, as the game starts
    e().loadSceneNow(scene);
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
