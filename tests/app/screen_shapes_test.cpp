// Every screen a child holds: the whole game played by autoplay at each shape,
// from 4:3 tablets to 21:9 phones. Along the way, every frame or so, whatever
// can be pressed must lie on the screen and clear of the banner and of the
// more-games strip, read from the live scene; nothing waiting above the
// screen may peek in, the burger's oil and egg stand apart, and no resting
// glow is left where nothing rests when a scene ends; at the end every level
// must have been played through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "app/runner.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "support/case_name.h"
#include "support/process.h"

namespace yt::test {
namespace {

struct Shape {
    const char* what;
    int w, h;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.what; }

const Shape kShapes[] = {{"tablet 2048x1536", 2048, 1536}, {"tablet 1600x1200", 1600, 1200},
                         {"wide 1280x800", 1280, 800},     {"hd 1920x1080", 1920, 1080},
                         {"phone 2532x1170", 2532, 1170},  {"wider 2560x1080", 2560, 1080}};

struct Rect {
    Vec2 lo, hi;  // screen pixels, y up
    bool overlaps(const Rect& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
    bool inside(const Rect& o) const { return lo.x >= o.lo.x && lo.y >= o.lo.y && hi.x <= o.hi.x && hi.y <= o.hi.y; }
};

Rect uiRect(const Engine& e, const SceneObject& o) {
    Vec2 mn, mx;
    o.canvasBox(mn, mx);
    return {e.canvasToScreen(mn), e.canvasToScreen(mx)};
}

Rect worldRect(const Engine& e, const BoxTrigger& t) {
    Vec2 mn, mx;
    t.box(mn, mx);
    return {e.worldToScreen({mn.x, mn.y, 0}), e.worldToScreen({mx.x, mx.y, 0})};
}

// The part of a UI object that shows: inside the window of every scroll view
// it sits in (what is scrolled out of it is hidden). Empty: lo above hi.
Rect shownPart(const Engine& e, const SceneObject& o) {
    Rect r = uiRect(e, o);
    for (SceneObject* p = o.parent().get(); p; p = p->parent().get()) {
        if (!p->get<ScrollView>()) continue;
        Rect w = uiRect(e, *p);
        r = {{std::max(r.lo.x, w.lo.x), std::max(r.lo.y, w.lo.y)},
             {std::min(r.hi.x, w.hi.x), std::min(r.hi.y, w.hi.y)}};
    }
    return r;
}

bool within(const std::string& path, const std::string& root) { return path == root || path.rfind(root + "/", 0) == 0; }

bool same(const Rect& a, const Rect& b) {
    return std::abs(a.lo.x - b.lo.x) < 0.5f && std::abs(a.lo.y - b.lo.y) < 0.5f && std::abs(a.hi.x - b.hi.x) < 0.5f &&
           std::abs(a.hi.y - b.hi.y) < 0.5f;
}

// One look at the scene: what a child could press that is cut off or
// covered. `last`: where each thing was at the look before.
// `bare`: the glows left with nothing on them at this look.
void look(Engine& e, std::map<std::string, Rect>& last, std::set<std::string>& faults, std::set<std::string>& bare) {
    const float px = 2;  // rounding of the conversions
    Rect screen{{-px, -px}, {e.screenWidth() + px, e.screenHeight() + px}};
    std::vector<std::pair<std::string, Rect>> covers;
    if (SceneObject* b = e.findPath("AdOverlay/Banner").get(); b && b->activeInHierarchy())
        covers.push_back({"the banner", uiRect(e, *b)});
    if (SceneObject* s = e.findPath("Canvas/MoreGames").get(); s && s->activeInHierarchy())
        covers.push_back({"the more-games strip", uiRect(e, *s)});
    // Full-screen overlays drawn over the strip; what is on them is above it.
    auto overStrip = [&](const std::string& path) {
        return within(path, "Canvas/LevelUpMenu") || within(path, "Canvas/Loader") || within(path, "Canvas/MoreGames");
    };
    auto judge = [&](const std::string& path, const Rect& r, bool ui) {
        std::string at = e.sceneName() + ": " + path;
        if (!r.inside(screen)) faults.insert(at + " is cut off by the edge of the screen");
        for (auto& [what, c] : covers) {
            bool strip = what == "the more-games strip";
            if (ui && strip && overStrip(path)) continue;
            Rect inner{{c.lo.x + px, c.lo.y + px}, {c.hi.x - px, c.hi.y - px}};
            if (r.overlaps(inner)) faults.insert(at + " lies under " + what);
        }
    };
    // A box wider than a whole 16:9 view is a boundary that dropped things
    // bounce off (a wall, the floor), not a thing to press.
    Camera* camera = e.mainCamera();
    ASSERT_NE(camera, nullptr) << e.sceneName();
    const float boundary = 26 * static_cast<float>(e.screenHeight()) / (2 * camera->orthographicSize);
    // What is drawn in the world: a panel waiting above the screen must not
    // peek out under the banner, and things waiting side by side on the
    // counter stay apart.
    std::optional<Rect> banner;
    for (auto& [what, c] : covers)
        if (what == "the banner") banner = c;
    std::map<std::string, Rect> waiting, now;
    std::vector<std::pair<std::string, Rect>> glows, things;
    e.forEachObject(
        [&](SceneObject& o) {
            Ref<SpriteDisplay> s = o.sprite();
            if (!s || !s->enabled() || !o.activeInHierarchy()) return;
            Vec2 mn, mx;
            s->bounds(mn, mx);
            Rect r{e.worldToScreen({mn.x, mn.y, 0}), e.worldToScreen({mx.x, mx.y, 0})};
            if (s->sprite && s->sprite->name == "item_spot") glows.push_back({o.path(), r});
            else if (o.get<StateMachine>()) things.push_back({o.path(), r});
            // Only what has come to rest, as below.
            std::string key = "sprite " + o.path();
            now[key] = r;
            auto was = last.find(key);
            if (was == last.end() || !same(was->second, r)) return;
            if (Ref<StateMachine> m = o.get<StateMachine>(); m && (m->state() == "idle" || m->state() == "ready"))
                waiting[o.path()] = r;
            if (!banner || r.hi.x - r.lo.x >= boundary) return;
            if (r.hi.y > screen.hi.y && r.lo.y < e.screenHeight() - px)
                faults.insert(e.sceneName() + ": " + o.path() + " peeks in from above, " +
                              (r.lo.y > banner->lo.y + px ? "under the banner" : "below the banner"));
        },
        false);
    if (e.sceneName() == "Burger" && waiting.count("tableItems/oil") && waiting.count("Food/egg") &&
        waiting["tableItems/oil"].overlaps(waiting["Food/egg"]))
        faults.insert("Burger: the oil stands over the egg");
    // A resting glow shows only under a thing resting there; the caller
    // judges the last look of each scene (before the scene changes).
    bare.clear();
    for (auto& [path, g] : glows)
        if (std::none_of(things.begin(), things.end(), [&](auto& t) { return t.second.overlaps(g); }))
            bare.insert(e.sceneName() + ": " + path + " glows where nothing rests at the end");
    e.forEachObject(
        [&](SceneObject& o) {
            if (!o.activeInHierarchy()) return;
            std::optional<Rect> r;
            bool ui = false;
            if (Ref<BoxTrigger> t = o.trigger(); t && t->enabled()) {
                r = worldRect(e, *t);
                if (r->hi.x - r->lo.x >= boundary) return;
            } else if (Ref<Button> b = o.button(); b && b->reachable() && o.isUI()) {
                r = shownPart(e, o);
                ui = true;
                if (r->lo.x >= r->hi.x || r->lo.y >= r->hi.y) return;  // scrolled out of sight
            }
            if (!r) return;
            std::string path = o.path();
            if (within(path, "AdOverlay") || within(path, "ExitCanvas")) return;
            // Only what has come to rest: not a character walking in, a board
            // popping up or the item under the finger.
            now[path] = *r;
            if (auto was = last.find(path); was != last.end() && same(was->second, *r)) judge(path, *r, ui);
        },
        false);
    last = std::move(now);
}

class ScreenShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(ScreenShapes, TheWholeGameIsPlayedWithNothingToPressCutOrCovered) {
    const Shape& s = GetParam();
    // The command line `yumtown --headless --autoplay --screen WxH` (with no feed host), run frame by frame.
    std::string screen = std::to_string(s.w) + "x" + std::to_string(s.h);
    std::vector<std::string> args{"yumtown",   "--headless",        "--autoplay",  "--screen", screen,
                                  "--content", YT_GAME_CONTENT_DIR, "--feed-host", ""};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    RunOptions o;
    std::string error;
    ASSERT_EQ(parseOptions(static_cast<int>(argv.size()), argv.data(), o, error), 0) << error;
    Runner run(o);
    ASSERT_TRUE(run.start());
    std::vector<std::string> logs;
    run.engine().setLogSink([&](const std::string& line) { logs.push_back(line); });
    std::set<std::string> faults;
    std::map<std::string, Rect> last;
    std::set<std::string> bare;
    std::string scene;
    Ticks prev = 0;
    for (int64_t k = 0; !run.engine().quitRequested() && k < 60 * 700; ++k) {
        Ticks at = fixedFrameTime(k, 60);
        double t = ticksToSeconds(at);
        run.beforeFrame(t);
        run.engine().frame(k == 0 ? 0 : at - prev);
        run.afterFrame(t);
        prev = at;
        if (scene != run.engine().sceneName()) {
            faults.insert(bare.begin(), bare.end());  // what the scene left behind
            bare.clear();
            scene = run.engine().sceneName();
        }
        if (k % 4 == 0) look(run.engine(), last, faults, bare);
    }
    std::ostringstream list;
    for (const std::string& f : faults) list << "\n  " << f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " things a child cannot reach:" << list.str();
    ASSERT_NE(run.autoplay(), nullptr);
    EXPECT_TRUE(run.autoplay()->done() && !run.autoplay()->failed()) << "the game was not played through";
}

// The back key's popup: the sad burger beside the question and the buttons,
// covering none of them, and all of it on the board and on the screen.
TEST_P(ScreenShapes, TheExitPopupsBurgerCoversNothing) {
    const Shape& s = GetParam();
    std::string screen = std::to_string(s.w) + "x" + std::to_string(s.h);
    std::vector<std::string> args{"yumtown", "--headless", "--scene",           "MainScene",   "--screen",
                                  screen,    "--content",  YT_GAME_CONTENT_DIR, "--feed-host", ""};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    RunOptions o;
    std::string error;
    ASSERT_EQ(parseOptions(static_cast<int>(argv.size()), argv.data(), o, error), 0) << error;
    Runner run(o);
    ASSERT_TRUE(run.start());
    Engine& e = run.engine();
    for (int64_t k = 0; k < 60; ++k) {
        if (k == 30) e.input().keyDown(Key::Back);
        e.frame(k == 0 ? 0 : fixedFrameTime(k, 60) - fixedFrameTime(k - 1, 60));
    }
    const std::string board = "ExitCanvas/ExitPopup/Board";
    SceneObject* popup = e.findPath("ExitCanvas/ExitPopup").get();
    ASSERT_TRUE(popup && popup->activeInHierarchy());
    auto rect = [&](const std::string& path) {
        SceneObject* p = e.findPath(path).get();
        EXPECT_NE(p, nullptr) << path;
        return p ? uiRect(e, *p) : Rect{};
    };
    Rect burger = rect(board + "/Burger"), onBoard = rect(board);
    Rect screenRect{{0, 0}, {static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight())}};
    EXPECT_TRUE(onBoard.inside(screenRect));
    EXPECT_TRUE(burger.inside(onBoard));
    for (const char* part : {"/Question", "/Yes", "/No"}) {
        Rect r = rect(board + part);
        EXPECT_FALSE(burger.overlaps(r)) << part;
        EXPECT_TRUE(r.inside(onBoard)) << part;
    }
}

INSTANTIATE_TEST_SUITE_P(Autoplay, ScreenShapes, ::testing::ValuesIn(kShapes), CaseName());

}  // namespace
}  // namespace yt::test
