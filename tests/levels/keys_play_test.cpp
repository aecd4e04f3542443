// Every child can play: each level, and the way there from the start scene,
// played to its end with Tab and Enter alone, and again with one switch (the
// highlight moving by itself, one key choosing), at 16:9 and at 4:3. The
// player looks only at where the highlight is, as a child looks at the ring:
// on the menus it stops on the button it wants; in a level on what has just
// come (a new ready thing, the highlight's first stop; a board's choices),
// else on whatever it has chosen least. Every frame the ring is checked: never on something
// hidden, switched off or under the banner. With less motion nothing wiggles
// or sways on the way, and no effect flashes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "platform/tween.h"
#include "platform/ui.h"
#include "support/case_name.h"
#include "support/fixture.h"

namespace yt::test {
namespace {

using J = nlohmann::json;

// Why the ring may not be where it is; empty when it may.
std::string ringProblem(TestGame& g) {
    SceneObject* o = g.e().focused().get();
    if (!o) return "";
    if (!o->activeInHierarchy()) return o->path() + " is hidden";
    if (o->isUI()) {
        Ref<Button> b = o->button();
        if (!b || !b->enabled() || !b->reachable()) return o->path() + " cannot be pressed";
    } else if (Ref<BoxTrigger> t = o->trigger(); !t || !t->enabled()) {
        return o->path() + " has its trigger off";
    }
    ObjectRef banner = g.e().findPath("AdOverlay/Banner");
    Vec2 mn, mx;
    if (banner && banner->activeInHierarchy() && g.e().focusBox(mn, mx)) {
        Vec2 bmn, bmx;
        banner->canvasBox(bmn, bmx);
        Vec2 a = g.e().canvasToScreen(bmn), b = g.e().canvasToScreen(bmx);
        float cx = (mn.x + mx.x) / 2, cy = (mn.y + mx.y) / 2;
        if (cx >= std::min(a.x, b.x) && cx <= std::max(a.x, b.x) && cy >= std::min(a.y, b.y) &&
            cy <= std::max(a.y, b.y))
            return o->path() + " is under the banner";
    }
    return "";
}

struct KeyPlayer {
    GameScene& g;
    bool oneSwitch;
    std::function<void()> eachFrame;
    std::map<std::string, int> chosen;
    int keys = 0;
    std::string problem;

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            g.frames(1);
            if (std::string p = ringProblem(g); !p.empty() && problem.empty())
                problem = p + " (frame " + std::to_string(g.frame()) + ")";
            if (eachFrame) eachFrame();
        }
    }
    void key(Key k) {
        g.e().input().keyDown(k);
        ++keys;
        frames(1);
    }
    bool on(const SceneObject& o) const { return g.e().focused().get() == &o; }
    // Brings the highlight to `o` and chooses it: Tab until it is there, or
    // with the switch waits for it to come by; then Enter (or the switch).
    void choose(SceneObject& o) {
        size_t stops = g.e().focusable().size() + 1;
        if (oneSwitch) {
            for (int f = 0; f < int(stops * 20) + 60 && !on(o); ++f) frames(1);  // a stop each 0.3 s
        } else {
            if (!g.e().focused().isSet()) key(Key::Tab);
            for (size_t i = 0; i < stops && !on(o); ++i) key(Key::Tab);
        }
        if (!on(o)) return;
        ++chosen[o.path()];
        key(oneSwitch ? Key::Space : Key::Enter);
    }

    // The dress-up's girl is dressed in every category (then its tick ends it).
    bool dressed() const {
        return g.count({{"ev", "active"}, {"object", "Level/Kid/Ribbon"}, {"value", true}}) > 0 &&
               g.count({{"ev", "active"}, {"object", "Level/Kid/Box"}, {"value", true}}) > 0;
    }
    bool ended(const std::string& level) const {
        return (level != "DressUp" || dressed()) && g.count({{"ev", "flag"}, {"flag", "levelUpIn"}}) > 0;
    }

    // From the start scene through the menu and the selection to the level's end.
    bool play(const std::string& level) {
        auto leaves = [&](const std::string& p) {  // out of the level, or to grown-ups' things
            for (const char* w : {"Home", "MoreGames", "AdOverlay", "evelUp", "Back"})
                if (p.find(w) != std::string::npos) return true;
            return p == "Canvas/Tick" && !dressed();  // the dress-up's end, once she is dressed
        };
        std::vector<ObjectRef> before;
        for (int step = 0; step < 400 && !ended(level); ++step) {
            frames(30);
            const std::string& scene = g.e().sceneName();
            std::vector<ObjectRef> now = g.e().focusable();
            std::string want = scene == "MainScene" ? "Canvas/Play" : scene == "Selection" ? "Canvas/" + level : "";
            SceneObject* target = nullptr;
            if (!want.empty()) {
                for (ObjectRef r : now)
                    if (r->path() == want) target = r.get();
            } else if (scene == level || scene == "Level3Part") {
                for (ObjectRef r : now)
                    if (!leaves(r->path()) && (!target || chosen[r->path()] < chosen[target->path()])) target = r.get();
                // What has just come (a new ready thing, a board's choices) first, least chosen of it.
                SceneObject* fresh = nullptr;
                for (ObjectRef r : now)
                    if (!leaves(r->path()) && std::find(before.begin(), before.end(), r) == before.end() &&
                        (!fresh || chosen[r->path()] < chosen[fresh->path()]))
                        fresh = r.get();
                if (fresh) target = fresh;
            }
            before = now;
            if (target) choose(*target);
        }
        return ended(level);
    }
};

struct Case {
    const char* what;
    const char* level;
    int w, h;
    bool oneSwitch;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class KeysPlay : public ::testing::TestWithParam<Case> {};

TEST_P(KeysPlay, FromTheStartSceneToTheLevelsEnd) {
    const Case& c = GetParam();
    std::vector<std::pair<std::string, std::string>> settings;
    if (c.oneSwitch) settings.push_back({"switchScan", "0.3"});
    GameScene g("Start", c.w, c.h, settings);
    KeyPlayer p{g, c.oneSwitch};
    bool played = p.play(c.level);
    EXPECT_TRUE(played) << "in " << g.e().sceneName() << " after " << p.keys << " keys";
    EXPECT_EQ(p.problem, "");
    EXPECT_GT(g.count({{"ev", "focus"}, {"action", "choose"}}), 0u);
    EXPECT_GT(g.count({{"ev", "tapToPlay"}}), 0u) << "the ready things went where the hand points";
    EXPECT_TRUE(g.contentErrors().empty()) << g.contentErrors().front();
}

const Case kCases[] = {
    {"Supermarket two keys 16:9", "Supermarket", 1920, 1080, false},
    {"Supermarket two keys 4:3", "Supermarket", 1440, 1080, false},
    {"Supermarket one switch 16:9", "Supermarket", 1920, 1080, true},
    {"Supermarket one switch 4:3", "Supermarket", 1440, 1080, true},
    {"Burger two keys 16:9", "Burger", 1920, 1080, false},
    {"Burger two keys 4:3", "Burger", 1440, 1080, false},
    {"Burger one switch 16:9", "Burger", 1920, 1080, true},
    {"Burger one switch 4:3", "Burger", 1440, 1080, true},
    {"Nuggets two keys 16:9", "Nuggets", 1920, 1080, false},
    {"Nuggets two keys 4:3", "Nuggets", 1440, 1080, false},
    {"Nuggets one switch 16:9", "Nuggets", 1920, 1080, true},
    {"Nuggets one switch 4:3", "Nuggets", 1440, 1080, true},
    {"DressUp two keys 16:9", "DressUp", 1920, 1080, false},
    {"DressUp two keys 4:3", "DressUp", 1440, 1080, false},
    {"DressUp one switch 16:9", "DressUp", 1920, 1080, true},
    {"DressUp one switch 4:3", "DressUp", 1440, 1080, true},
    {"Lunchbox two keys 16:9", "Lunchbox", 1920, 1080, false},
    {"Lunchbox two keys 4:3", "Lunchbox", 1440, 1080, false},
    {"Lunchbox one switch 16:9", "Lunchbox", 1920, 1080, true},
    {"Lunchbox one switch 4:3", "Lunchbox", 1440, 1080, true},
};
INSTANTIATE_TEST_SUITE_P(Levels, KeysPlay, ::testing::ValuesIn(kCases), CaseName());

// A wiggle or a sway is a looping clip or a looping tween at work. Each
// frame: is a looping tween running, and has an object whose looping clip
// (its state machine's state, or a clip animation) went on since the last
// frame turned, grown or moved? As shipped the ready things wiggle; with
// less motion nothing may.
struct Swings {
    struct Last {
        std::string state;
        Vec3 rotation, scale, position;
    };
    std::map<std::string, Last> seen;
    std::vector<std::string> moved;
    int loopingTweens = 0;
    void look(Engine& e) {
        loopingTweens += e.system<TweenSystem>().looping();
        e.forEachObject(
            [&](SceneObject& o) {
                std::string looping;  // what loops on it now, empty: nothing
                Clip clip;
                if (Ref<StateMachine> m = o.animator(); m && m->enabled())
                    for (const StateMachine::State& st : m->states)
                        if (st.name == m->state() && st.clip && st.clip->loop)
                            looping = "state " + st.name, clip = st.clip;
                if (Ref<ClipAnimation> c = o.clip(); c && c->enabled() && c->playing() && c->clip && c->clip->loop)
                    looping = "clip " + c->clip->name, clip = c->clip;
                // Only what the clip itself moves: a level's code may carry the thing meanwhile.
                bool turns = false, grows = false, goes = false;
                if (clip)
                    for (const ClipTrack& t : clip->tracks)
                        if (t.path.empty()) {
                            turns |= t.property == "rotation";
                            grows |= t.property == "scale";
                            goes |= t.property == "position" || t.property == "offset";
                        }
                Last now{looping, o.localRotation().eulerAngles(), o.localScale(), o.localPosition()};
                auto it = seen.find(o.path());
                if (it != seen.end() && !looping.empty() && it->second.state == looping &&
                    ((turns && (now.rotation - it->second.rotation).magnitude() > 1e-3f) ||
                     (grows && (now.scale - it->second.scale).magnitude() > 1e-4f) ||
                     (goes && (now.position - it->second.position).magnitude() > 1e-4f)) &&
                    moved.size() < 5)
                    moved.push_back(o.path() + " (" + looping + ", frame " + std::to_string(e.frameCount()) + ")");
                seen[o.path()] = now;
            },
            false);
    }
};

struct MotionCase {
    const char* what;
    const char* level;
};
void PrintTo(const MotionCase& c, std::ostream* os) { *os << c.what; }
class LessMotion : public ::testing::TestWithParam<MotionCase> {};

TEST_P(LessMotion, NothingWigglesOrSwaysAndTheLevelIsStillPlayed) {
    const MotionCase& c = GetParam();
    for (bool less : {false, true}) {
        GameScene g("Start", 1920, 1080, {{"reducedMotion", less ? "true" : "false"}});
        Swings s;
        KeyPlayer p{g, false, [&] { s.look(g.e()); }};
        ASSERT_TRUE(p.play(c.level)) << (less ? "less motion" : "as shipped");
        if (less) {
            EXPECT_EQ(s.moved, std::vector<std::string>{});
            EXPECT_EQ(s.loopingTweens, 0);
        } else {
            EXPECT_FALSE(s.moved.empty()) << "the check sees the shipped wiggles";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LessMotion,
                         ::testing::Values(MotionCase{"Supermarket", "Supermarket"}, MotionCase{"Burger", "Burger"},
                                           MotionCase{"Nuggets", "Nuggets"}, MotionCase{"DressUp", "DressUp"},
                                           MotionCase{"Lunchbox", "Lunchbox"}),
                         CaseName());

}  // namespace
}  // namespace yt::test
