// One frame of every scene of the game, played headless by its autoplay
// script where it has one (content/autoplay/<Scene>.script), idle otherwise:
// the cost of a frame of the game's own content, scene by scene, so a new
// level shows up here beside the others without a line of its own.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/runner.h"

namespace yt {
namespace {

namespace fs = std::filesystem;

// Plays `scene` from its start, restarting it whenever its script has left it.
class ScenePlay {
public:
    explicit ScenePlay(std::string scene) : scene_(std::move(scene)) { restart(); }

    // Starting the scene again (a new engine, its indexes, the scene file) is
    // not a frame of it: the clock stops meanwhile.
    void frame(benchmark::State& state) {
        if (runner_->engine().sceneName() != scene_ || runner_->engine().quitRequested()) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        Ticks t = fixedFrameTime(k_, 60);
        double ts = ticksToSeconds(t);
        runner_->beforeFrame(ts);
        runner_->engine().frame(k_ == 0 ? 0 : t - prev_);
        runner_->afterFrame(ts);
        prev_ = t;
        ++k_;
    }

private:
    void restart() {
        RunOptions o;
        o.headless = true;
        o.scene = scene_;
        o.contentDir = YT_SOURCE_CONTENT_DIR;
        std::string script = o.contentDir + "/autoplay/" + scene_ + ".script";
        if (fs::exists(script)) o.scriptFile = script;
        o.feedHost = "";  // nothing from the network
        runner_ = std::make_unique<Runner>(o);
        runner_->start();
        runner_->engine().setLogSink([](const std::string&) {});
        k_ = 0;
        prev_ = 0;
    }

    std::string scene_;
    std::unique_ptr<Runner> runner_;
    int64_t k_ = 0;
    Ticks prev_ = 0;
};

void BM_SceneFrame(benchmark::State& state, std::string scene) {
    ScenePlay play(scene);
    for (auto _ : state) play.frame(state);
}

}  // namespace
}  // namespace yt

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<std::string> scenes;
    for (const auto& e : fs::directory_iterator(fs::path(YT_SOURCE_CONTENT_DIR) / "scenes"))
        if (e.path().extension() == ".json" && e.path().stem() != "Persistent")
            scenes.push_back(e.path().stem().string());
    std::sort(scenes.begin(), scenes.end());
    for (const std::string& s : scenes)
        benchmark::RegisterBenchmark(("BM_SceneFrame/" + s).c_str(), yt::BM_SceneFrame, s)
            ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
