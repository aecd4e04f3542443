// The order in which the frame steps state machines and clips: the order the
// components were made in, whatever happens to them or their objects since.
#include <gtest/gtest.h>

#include <functional>

#include "platform/members.h"
#include "support/case_name.h"
#include "support/fixture.h"

namespace yt::test {
namespace {

// Adds a state machine to its own object from within a frame call, once.
class AddsAnAnimator : public Component {
public:
    void onFrame(float) override {
        if (done_) return;
        done_ = true;
        self()->add<StateMachine>();
    }

private:
    bool done_ = false;
};

// Counts its frame calls; the one below inherits the call without a line of its own.
class FrameCounter : public Component {
    YT_CLASS(FrameCounter, Component)
public:
    int frames = 0;
    void onFrame(float) override { ++frames; }
};
YT_COMPONENT(FrameCounter);
class InheritedFrameCounter : public FrameCounter {
    YT_CLASS(InheritedFrameCounter, FrameCounter)
public:
};
YT_COMPONENT(InheritedFrameCounter);

// Two states that swap on the flag "go": once set, every step enters the other one.
void makeSwapping(StateMachine& m) {
    m.states = {{"a", {}, 1}, {"b", {}, 1}};
    m.transitions = {{"a", "b", "go", false}, {"b", "a", "go", false}};
}

struct Row {
    const char* what;
    // Done to the objects P..U (state machines on P, R, T and U, clips on Q and S) before
    // the frame that is watched.
    std::function<void(TestGame&)> change;
};

class AnimationOrder : public ::testing::TestWithParam<Row> {};

TEST_P(AnimationOrder, StaysTheOrderOfCreation) {
    TestGame g("Basic");
    std::string err;
    Clip hideDot = g.e().assets().clipFromJson(
        nlohmann::json::parse(R"({"tracks": [{"path": "Dot", "property": "active", "keys": [[0, 0]]}]})"), "test", err);
    ASSERT_EQ(err, "");
    for (const char* name : {"P", "Q", "R", "S", "T"}) {
        SceneObject& o = g.e().createObject(name);
        if (name[0] == 'Q' || name[0] == 'S') {
            g.e().createObject("Dot", o.ref());
            Ref<ClipAnimation> clip = o.add<ClipAnimation>();
            clip->clip = hideDot;
            clip->playOnStart = false;
        } else {
            makeSwapping(*o.add<StateMachine>());
        }
    }
    g.e().createObject("U").add<AddsAnAnimator>();
    g.frames(1);  // U's state machine comes in the middle of this frame
    GetParam().change(g);
    g.frames(1);  // what was destroyed goes

    // Expected: every animated object still there, in the order it was made.
    std::vector<std::string> expected;
    for (const char* name : {"P", "Q", "R", "S", "T", "U"}) {
        ObjectRef o = g.e().find(name, true);
        if (!o) continue;
        if (Ref<ClipAnimation> clip = o->clip()) {
            clip->play();
            expected.push_back(o->path() + "/Dot");
        } else if (Ref<StateMachine> m = o->animator()) {
            if (name[0] == 'U') makeSwapping(*m);
            m->setFlag("go");
            expected.push_back(o->path());
        }
    }
    size_t from = g.events.size();
    g.frames(1);
    std::vector<std::string> stepped;
    for (size_t i = from; i < g.events.size(); ++i) {
        const auto& ev = g.events[i];
        if (ev["ev"] == "state" || (ev["ev"] == "active" && ev["value"] == false))
            stepped.push_back(ev["object"].get<std::string>());
    }
    EXPECT_EQ(stepped, expected);
    EXPECT_EQ(g.contentErrors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Frame, AnimationOrder,
    ::testing::Values(Row{"AsMade", [](TestGame&) {}},
                      Row{"FirstSwitchedOffAndOnAgain",
                          [](TestGame& g) {
                              g.obj("P")->animator()->setEnabled(false);
                              g.frames(1);
                              g.obj("P")->animator()->setEnabled(true);
                          }},
                      Row{"ClipSwitchedOffAndOnAgain",
                          [](TestGame& g) {
                              g.obj("Q")->clip()->setEnabled(false);
                              g.frames(1);
                              g.obj("Q")->clip()->setEnabled(true);
                          }},
                      Row{"FirstHiddenAndShownAgain",
                          [](TestGame& g) {
                              g.obj("P")->hide();
                              g.frames(1);
                              g.obj("P")->show();
                          }},
                      Row{"FirstMovedUnderTheLast", [](TestGame& g) { g.obj("P")->setParent(g.obj("U")); }},
                      Row{"LastMovedUnderTheFirst", [](TestGame& g) { g.obj("U")->setParent(g.obj("P")); }},
                      Row{"OneInTheMiddleDestroyed", [](TestGame& g) { g.obj("R")->destroy(); }},
                      Row{"AClipDestroyedWithoutItsObject",
                          [](TestGame& g) { g.e().destroyLater(*g.obj("S")->clip().get()); }}),
    CaseName{});

// Each kind's list holds what the sweep over every component would find, in
// the same order, through a scene's loading, its changes and the next scene.
TEST(Frame, KindListsMatchEveryComponentThroughSceneChanges) {
    GameScene g("Start");
    auto check = [&](const std::string& when) {
        for (size_t k = 1; k < static_cast<size_t>(ComponentKind::Count); ++k) {
            auto kind = static_cast<ComponentKind>(k);
            std::vector<const Component*> swept, listed;
            for (const Ref<Component>& r : g.e().allComponents())
                if (r.get() && r->kind() == kind) swept.push_back(r.get());
            for (const Ref<Component>& r : g.e().componentsOf(kind)) listed.push_back(r.get());
            EXPECT_EQ(listed, swept) << when << ", kind " << k;
        }
    };
    check("Start loaded");
    g.seconds(1);
    check("Start running");
    for (const char* scene : {"MainScene", "Burger"}) {
        g.e().changeScene(scene);
        g.frames(2);
        ASSERT_EQ(g.e().sceneName(), scene);
        check(std::string(scene) + " loaded");
    }
    size_t before = g.e().componentsOf(ComponentKind::SpriteDisplay).size();
    g.e().changeScene("MainScene");
    g.frames(2);
    g.e().changeScene("Burger");
    g.frames(2);
    EXPECT_EQ(g.e().componentsOf(ComponentKind::SpriteDisplay).size(), before) << "nothing piles up across scenes";
}

// The kind a component is found as is what it is.
TEST(Frame, EachEngineComponentHasItsKind) {
    TestGame g("Basic");
    SceneObject& o = g.e().createObject("All");
    struct Made {
        Ref<Component> c;
        ComponentKind kind;
    };
    std::vector<Made> made = {
        {o.add<StateMachine>(), ComponentKind::StateMachine},
        {o.add<ClipAnimation>(), ComponentKind::ClipAnimation},
        {o.add<ParticleEffect>(), ComponentKind::ParticleEffect},
        {o.add<BoxTrigger>(), ComponentKind::BoxTrigger},
        {o.add<Camera>(), ComponentKind::Camera},
        {o.add<Canvas>(), ComponentKind::Canvas},
        {o.add<SpriteDisplay>(), ComponentKind::SpriteDisplay},
        {o.add<Image>(), ComponentKind::Image},
        {o.add<AudioSource>(), ComponentKind::AudioSource},
        {o.add<Probe>(), ComponentKind::Other},
    };
    for (const Made& m : made) {
        EXPECT_EQ(m.c->kind(), m.kind) << m.c->className();
        const auto& list = g.e().componentsOf(m.kind);
        if (m.kind != ComponentKind::Other) {
            EXPECT_NE(std::find(list.begin(), list.end(), m.c), list.end()) << m.c->className();
        }
    }
    EXPECT_EQ(o.get<Canvas>().get(), made[5].c.get());
    EXPECT_EQ(o.image().get(), made[7].c.get());
    EXPECT_EQ(o.get<Probe>().get(), made[9].c.get());
}

// Frame calls go to every class with one of its own or one it inherits, added
// from a scene file or by code; classes that keep the empty one are left out.
TEST(Frame, FrameCallsReachInheritedOnesAndSkipOnlyTheEmpty) {
    TestGame g("Basic");
    EXPECT_TRUE(Registry::instance().find("FrameCounter")->frameCalls);
    EXPECT_TRUE(Registry::instance().find("InheritedFrameCounter")->frameCalls);
    EXPECT_TRUE(Registry::instance().find("Image")->frameCalls) << "an engine class with a frame call";
    EXPECT_FALSE(Registry::instance().find("SpriteDisplay")->frameCalls);
    SceneObject& o = g.e().createObject("Counters");
    Ref<Component> byName = o.addByClass("InheritedFrameCounter");
    Ref<InheritedFrameCounter> byType = o.add<InheritedFrameCounter>();
    g.frames(3);
    EXPECT_EQ(static_cast<InheritedFrameCounter*>(byName.get())->frames, 3);
    EXPECT_EQ(byType->frames, 3);
}

}  // namespace
}  // namespace yt::test
