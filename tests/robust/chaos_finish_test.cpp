// What a child did never leaves a level unfinishable: a child's chaos on each
// level (the runner's --chaos, at several seeds, on a wide and a 4:3 screen),
// then, from the very state it left, the level is played to its end. The
// timed autoplay scripts start from a level's first frame, so the player
// after the chaos goes by what is ready instead: it taps, with tapToPlay on,
// the thing made ready last (then each of the others in turn), and the
// level's buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/runner.h"
#include "platform/display.h"
#include "platform/ui.h"

namespace yt::test {
namespace {

// Runs the real Runner headless inside the test, first under chaos and then by taps chosen from
// what can be pressed, until the level counts as finished. Played steps the frames by hand and
// notes after each one, by object path, which world objects take presses and since when. From that
// record playOn gets a list, newest first and buttons last, and taps along it. The frames of the
// chaos must go through the same Played, since the record of what became ready is built up there.
struct Shape {
    const char* what;
    int w, h;
};
struct Case {
    const char* scene;
    int seed;
    Shape shape;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.scene << " seed " << c.seed << " " << c.shape.what; }

class Played {
public:
    Played(const Case& c, double chaosSeconds) : scene_(c.scene) {
        RunOptions o;
        o.headless = true;
        o.scene = c.scene;
        o.seed = static_cast<uint32_t>(c.seed);
        o.screenW = c.shape.w;
        o.screenH = c.shape.h;
        o.contentDir = YT_GAME_CONTENT_DIR;
        o.feedHost = "";
        o.chaos = chaosSeconds;
        runner_ = std::make_unique<Runner>(o);
        started_ = runner_->start();
        // Keeps this, so a Played must stay where it was built. Lines logged before this point are
        // not collected.
        runner_->engine().setLogSink([this](const std::string& line) {
            if (line.rfind("content error", 0) == 0) errors.push_back(line);
        });
    }
    bool started() const { return started_; }
    Engine& e() { return runner_->engine(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Times come from the frame number, which goes on counting from the chaos into playOn,
            // so the clock has no jump between them. The first frame has no length.
            Ticks t = fixedFrameTime(k_, 60);
            double ts = ticksToSeconds(t);
            runner_->beforeFrame(ts);
            e().frame(k_ == 0 ? 0 : t - prev_);
            runner_->afterFrame(ts);
            prev_ = t;
            ++k_;
            noteReady();
        }
    }
    bool inLevel() { return e().sceneName() == scene_; }

    // Taps, a second apart, until `done` or `seconds` have passed; the taps made.
    int playOn(double seconds, const std::function<bool()>& done) {
        e().settings().set("tapToPlay", "true");
        std::vector<ObjectRef> before;
        size_t k = 0;
        int taps = 0;
        for (int s = 0; s < seconds && !done(); ++s) {
            frames(60);
            if (done()) break;
            std::vector<ObjectRef> now = tappable();
            if (now.empty()) continue;
            // An unchanged list moves on to the next thing and wraps round; a changed list starts
            // again at its newest. With A, B, C unchanged the taps go A, B, C, A; once D is ready,
            // D comes first.
            k = now == before ? k + 1 : 0;
            before = now;
            SceneObject& o = *now[k % now.size()];
            Vec3 p = o.position();
            Vec2 at = o.isUI() ? e().canvasToScreen({p.x, p.y}) : e().worldToScreen(p);
            e().input().pointerDown(at);
            frames(3);
            e().input().pointerUp(at);
            ++taps;
        }
        return taps;
    }

    std::vector<std::string> errors;

private:
    // The frame each thing that takes presses was last made pressable in.
    void noteReady() {
        e().forEachObject(
            [&](SceneObject& o) {
                bool on = !o.isUI() && o.activeInHierarchy() && o.trigger() && o.trigger()->enabled() && takes(o);
                // since moves only when a thing turns from off to on: on at frame 100, off at 200
                // and on again at 250 gives 250, so a thing made ready again counts as new.
                auto [it, fresh] = pressable_.try_emplace(o.path(), Seen{on, k_});
                if (!fresh && on && !it->second.on) it->second.since = k_;
                it->second.on = on;
            },
            false);
    }
    static bool takes(const SceneObject& o) {
        for (const Ref<Component>& c : o.components())
            if (c->enabled() && c->takesPresses()) return true;
        return false;
    }
    std::vector<ObjectRef> tappable() {
        std::vector<std::pair<int64_t, ObjectRef>> world;
        std::vector<ObjectRef> out;
        e().forEachObject(
            [&](SceneObject& o) {
                if (o.isUI()) {
                    Ref<Button> b = o.button();
                    const std::string& p = o.path();
                    // Leaving off the first letter lets evelUp match LevelUp and levelUp alike.
                    if (o.activeInHierarchy() && b && b->reachable() && p.find("MoreGames") == std::string::npos &&
                        p.find("AdOverlay") == std::string::npos && p.find("evelUp") == std::string::npos &&
                        p.find("Exit") == std::string::npos)
                        out.push_back(o.ref());
                    return;
                }
                auto it = pressable_.find(o.path());
                if (it != pressable_.end() && it->second.on) world.push_back({it->second.since, o.ref()});
            },
            false);
        // The stable sort keeps things of the same frame in the order they were visited. playOn
        // compares whole lists, so a changing order would send it back to the first thing.
        std::stable_sort(world.begin(), world.end(), [](auto& a, auto& b) { return a.first > b.first; });
        std::vector<ObjectRef> all;
        for (auto& w : world) all.push_back(w.second);
        all.insert(all.end(), out.begin(), out.end());
        return all;
    }

    struct Seen {
        bool on;
        int64_t since;
    };
    std::string scene_;
    std::unique_ptr<Runner> runner_;
    bool started_ = false;
    int64_t k_ = 0;
    Ticks prev_ = 0;
    std::map<std::string, Seen> pressable_;
};

bool levelUp(Engine& e) {
    ObjectRef menu = e.find("LevelUpMenu");
    return menu && menu->activeInHierarchy();
}

class ChaosThenOn : public ::testing::TestWithParam<Case> {};

TEST_P(ChaosThenOn, TheLevelCanStillBeFinishedFromWhereTheChildLeftIt) {
    const Case& c = GetParam();
    const double chaos = 40;
    Played g(c, chaos);
    ASSERT_TRUE(g.started());
    // 41 s at 60 frames, 2460 in all: one second more than the chaos lasts.
    g.frames(static_cast<int>((chaos + 1) * 60));
    if (!g.inLevel()) GTEST_SKIP() << "the chaos left the level by one of its buttons";
    std::string scene = c.scene;
    // Nuggets ends by changing to the scene Level3Part; the other three end with the level-up
    // menu.
    auto done = [&] { return scene == "Nuggets" ? g.e().sceneName() == "Level3Part" : levelUp(g.e()); };
    int taps = g.playOn(300, done);
    EXPECT_TRUE(done()) << "not finished after " << taps << " taps";
    // The message is built only when the check fails, so front is not called on an empty list.
    EXPECT_TRUE(g.errors.empty()) << g.errors.front();
}

const Shape kWide{"16x9", 1920, 1080}, kFourThree{"4x3", 1440, 1080};

std::vector<Case> cases(Shape shape,
                        std::vector<const char*> scenes = {"Supermarket", "Burger", "Nuggets", "Lunchbox"}) {
    std::vector<Case> out;
    for (const char* scene : scenes)
        for (int seed : {3, 7, 21}) out.push_back({scene, seed, shape});
    return out;
}

// Test names allow only letters, digits and underscores, hence 4x3 in the shape's name:
// Burger_seed7_4x3.
std::string nameOf(const ::testing::TestParamInfo<Case>& info) {
    return std::string(info.param.scene) + "_seed" + std::to_string(info.param.seed) + "_" + info.param.shape.what;
}

INSTANTIATE_TEST_SUITE_P(Wide, ChaosThenOn, ::testing::ValuesIn(cases(kWide)), nameOf);
INSTANTIATE_TEST_SUITE_P(FourThree, ChaosThenOn, ::testing::ValuesIn(cases(kFourThree)), nameOf);

}  // namespace
}  // namespace yt::test
