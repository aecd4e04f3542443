// Engine costs: one frame of a busy scene and of an animated one, contact
// detection against the all-pairs baseline, and loading a scene file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/contacts.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/members.h"

namespace yt {
namespace {

// Wanders about, so that triggers really move every frame.
class Wander : public Component {
    YT_CLASS(Wander, Component)
public:
    YT_FIELD(float, phase, 0);
    void onFrame(float dt) override {
        // Phase moves on before it is used, so even the first step depends on dt.
        phase += dt;
        Vec3 p = self()->position();
        // The sine and cosine are added to the current position, so they are steps of at most 0.05
        // on each axis, not places on a fixed path; z stays as it was.
        self()->setPosition({p.x + std::sin(phase * 3) * 0.05f, p.y + std::cos(phase * 2) * 0.05f, p.z});
    }
};
YT_COMPONENT(Wander);

void buildBusyScene(Engine& e, int objects, int triggers) {
    // A fixed seed gives the same layout on each run, so timings can be compared.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> x(-12, 12), y(-7, 7);
    for (int i = 0; i < objects; ++i) {
        SceneObject& o = e.createObject("obj" + std::to_string(i));
        // Braces evaluate left to right, so x is drawn before y whichever compiler builds this.
        o.setPosition({x(rng), y(rng), 0});
        o.addByClass("SpriteDisplay");
        if (i < triggers) {
            o.addByClass("BoxTrigger");
            o.addByClass("Wander");
        }
    }
}

void BM_FrameOfBusyScene(benchmark::State& state) {
    Engine e(EngineOptions{"", 1, 1920, 1080});
    buildBusyScene(e, 300, 60);
    // One frame runs before the timed loop, which keeps first-frame work out of the figure.
    e.frame(0);
    for (auto _ : state) e.frame(16667);
    state.SetLabel("300 objects, 60 moving box triggers");
}
BENCHMARK(BM_FrameOfBusyScene)->Unit(benchmark::kMicrosecond);

// A scene as a level's: most objects only drawn, some bobbing on a looping
// clip, some with state machines, a few with particles, one manager with a
// frame call of its own.
void BM_FrameOfAnimatedScene(benchmark::State& state) {
    Engine e(EngineOptions{"", 1, 1920, 1080});
    std::string err;
    // One turn of the loop lifts the offset to 0.2 and brings it back, while the scale ends at 1.1
    // and jumps back to 1 on restarting.
    Clip bob = e.assets().clipFromJson(nlohmann::json::parse(R"({"loop": true, "tracks": [
            {"property": "offset", "keys": [[0, [0, 0, 0]], [0.5, [0, 0.2, 0]], [1, [0, 0, 0]]]},
            {"property": "scale", "keys": [[0, [1, 1, 1]], [1, [1.1, 1.1, 1]]]}]})"),
                                       "bench", err);
    for (int i = 0; i < 300; ++i) {
        SceneObject& o = e.createObject("obj" + std::to_string(i));
        // Rows of 20, by integer division: i = 45 is column 5, row 2, so it stands at (-5, -5).
        o.setPosition({static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) - 7, 0});
        o.addByClass("SpriteDisplay");
        if (i % 5 == 0) {
            Ref<ClipAnimation> a = o.add<ClipAnimation>();
            a->clip = bob;
            a->play();
        }
        // The remainders modulo 5 are 0, 1, 2 and 3 for the four kinds of extra, so no object gets
        // two of them. Changing a divisor or remainder also changes the counts in the label.
        if (i % 10 == 1) {
            Ref<StateMachine> m = o.add<StateMachine>();
            m->states = {{"idle", bob, 1}, {"happy", bob, 2}};
            m->transitions = {{"idle", "happy", "cheer", false}};
        }
        if (i % 50 == 2) o.add<ParticleEffect>();
        if (i % 30 == 3) o.addByClass("BoxTrigger");
    }
    e.createObject("Manager").addByClass("Wander");
    e.frame(0);
    for (auto _ : state) e.frame(16667);
    state.SetLabel("300 objects, 60 clips, 30 state machines, 6 particles, 10 triggers");
}
BENCHMARK(BM_FrameOfAnimatedScene)->Unit(benchmark::kMicrosecond);

std::vector<Box> randomBoxes(int n) {
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> p(-60, 60), s(0.3f, 2.5f);
    std::vector<Box> boxes;
    for (int i = 0; i < n; ++i) {
        float bx = p(rng), by = p(rng);
        // Sizes start at 0.3, so the second corner lies above the first on both axes. Ids start at
        // 1, leaving 0 unused.
        boxes.push_back({{bx, by}, {bx + s(rng), by + s(rng)}, static_cast<uint64_t>(i + 1)});
    }
    return boxes;
}

void BM_ContactsSortAndSweep(benchmark::State& state) {
    auto boxes = randomBoxes(static_cast<int>(state.range(0)));
    std::vector<std::pair<uint64_t, uint64_t>> out;
    for (auto _ : state) {
        // Each pass starts from the same unsorted boxes, whatever findOverlaps does to its
        // argument. The copying is inside the timed part.
        auto copy = boxes;
        findOverlaps(copy, out);
        benchmark::DoNotOptimize(out.data());
    }
    // Taken from the last pass; it should equal the all-pairs count, as both get the same boxes
    // from the same seed.
    state.counters["pairs"] = static_cast<double>(out.size());
}
BENCHMARK(BM_ContactsSortAndSweep)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The baseline: 1000 boxes make 1000 * 999 / 2 = 499500 possible pairs. It needs no copy, as the
// same vector serves every pass.
void BM_ContactsAllPairs(benchmark::State& state) {
    auto boxes = randomBoxes(static_cast<int>(state.range(0)));
    std::vector<std::pair<uint64_t, uint64_t>> out;
    for (auto _ : state) {
        findOverlapsAllPairs(boxes, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["pairs"] = static_cast<double>(out.size());
}
BENCHMARK(BM_ContactsAllPairs)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A scene file of 300 objects (a third with sprites and triggers, nested two deep).
std::string writeSceneFile() {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "yumtown-bench-content";
    fs::create_directories(dir / "scenes");
    std::ofstream out(dir / "scenes" / "Big.json");
    out << "{\"objects\": [{\"name\": \"Main Camera\", \"position\": [0,0,-10], "
           "\"components\": [{\"class\": \"Camera\", \"orthographicSize\": 7.3}]}";
    for (int g = 0; g < 30; ++g) {
        // The camera is already in the array, so every group can begin with a comma; the items
        // inside must leave out the first one.
        out << ",{\"name\": \"group" << g << "\", \"position\": [" << g % 6 << ", " << g / 6 << ", 0], \"children\": [";
        for (int i = 0; i < 9; ++i) {
            out << (i ? "," : "") << "{\"name\": \"item" << i << "\", \"tag\": \"t" << i % 3
                << "\", \"position\": [0.5, " << i * 0.3
                << ", 0], \"components\": [{\"class\": \"SpriteDisplay\", \"order\": " << i
                << ", \"color\": \"#ffcc00\"}";
            // Items 0, 3 and 6 of each group match, which gives the label's 30 * 3 = 90 triggers.
            if (i % 3 == 0) out << ", {\"class\": \"BoxTrigger\", \"size\": [1, 1], \"enabled\": false}";
            out << "]}";
        }
        out << "]}";
    }
    out << "]}";
    // This is the folder above "scenes", as the engine takes a content root. The stream closes on
    // return, so the file is complete before the caller loads it.
    return dir.string();
}

void BM_LoadSceneFile(benchmark::State& state) {
    std::string dir = writeSceneFile();
    for (auto _ : state) {
        // Building and destroying the engine are timed together with the load.
        Engine e(EngineOptions{dir, 1, 1920, 1080});
        benchmark::DoNotOptimize(e.loadSceneNow("Big"));
    }
    state.SetLabel("301 objects, 30 groups, 90 triggers");
}
BENCHMARK(BM_LoadSceneFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace yt

BENCHMARK_MAIN();
