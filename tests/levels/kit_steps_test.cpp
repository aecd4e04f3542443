// The level kit's steps on the lunchbox's own items: each one makes its calls
// in one fixed order (every level's trace depends on it, a step at a time),
// and its flags are the ones the items' state machines answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "levels/kit/steps.h"
#include "support/case_name.h"
#include "support/fixture.h"

namespace yt::test {
namespace {

using J = nlohmann::json;

struct StepCase {
    const char* what;
    std::function<void(GameScene&)> before;  // what the item went through first
    std::function<void(GameScene&)> step;
    std::vector<J> calls;    // the events of the step itself, in this order and nothing else
    const char* stateAfter;  // the item's state a frame later; nullptr: not looked at
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.what; }

const char* kItem = "Level/item2";  // resting, not yet its turn
const std::vector<std::string> kVoices = {"well_done", "yummy",      "great_job", "wow",
                                          "super",     "you_did_it", "awesome",   "so_tasty"};

class KitSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(KitSteps, MakeTheirCallsInOrderAndTheItemAnswersTheFlag) {
    const StepCase& c = GetParam();
    GameScene g("Lunchbox");
    g.frames(1);
    if (c.before) {
        c.before(g);
        g.frames(1);
    }
    size_t from = g.events.size();
    c.step(g);
    Events calls(g.events.begin() + static_cast<long>(from), g.events.end());
    ASSERT_EQ(calls.size(), c.calls.size()) << J(calls).dump();
    for (size_t i = 0; i < calls.size(); ++i) {
        J want = c.calls[i];
        bool voice = want.value("name", "") == "a voice";
        if (voice) want.erase("name");
        EXPECT_TRUE(matches(calls[i], want)) << "call " << i << ": " << calls[i].dump() << " not " << want.dump();
        if (voice) {
            EXPECT_NE(std::find(kVoices.begin(), kVoices.end(), calls[i].value("name", "")), kVoices.end())
                << calls[i].dump();
        }
    }
    if (!c.stateAfter) return;
    g.frames(1);
    EXPECT_GE(findEvent(g.events, {{"ev", "state"}, {"object", kItem}, {"state", c.stateAfter}, {"by", "flag"}}, from),
              0);
}

const J kJingle = {{"ev", "sound"}, {"action", "play"}, {"name", "completion"}};
const J kVoice = {{"ev", "sound"}, {"action", "play"}, {"name", "a voice"}};
// The step is done: the child at the table laughs (its reaction, whose clip shows its happy face).
const J kReaction = {{"ev", "state"}, {"object", "Level/Kid"}, {"state", "cheer"}, {"by", "play"}};
const J kHappy = {{"ev", "active"}, {"object", "Level/Kid/Happy"}, {"value", true}};

INSTANTIATE_TEST_SUITE_P(
    Lunchbox, KitSteps,
    ::testing::Values(
        StepCase{"makeReady",
                 nullptr,
                 [](GameScene& g) { makeReady(g.obj(kItem)); },
                 {{{"ev", "trigger"}, {"object", kItem}, {"enabled", true}},
                  {{"ev", "flag"}, {"object", kItem}, {"flag", "b1"}}},
                 "ready"},
        StepCase{"taken",
                 [](GameScene& g) { makeReady(g.obj(kItem)); },
                 [](GameScene& g) { taken(g.obj(kItem)); },
                 {{{"ev", "flag"}, {"object", kItem}, {"flag", "b2"}},
                  {{"ev", "trigger"}, {"object", kItem}, {"enabled", false}}},
                 "packed"},
        StepCase{"praise", nullptr, [](GameScene&) { praise(); }, {kJingle, kVoice, kReaction, kHappy}, nullptr},
        StepCase{
            "celebrate",
            nullptr,
            [](GameScene& g) { celebrate(g.obj("Explosion")->get<ParticleEffect>()); },
            {kJingle, kVoice, kReaction, kHappy, {{"ev", "particle"}, {"object", "Explosion"}, {"action", "play"}}},
            nullptr}),
    CaseName());

}  // namespace
}  // namespace yt::test
