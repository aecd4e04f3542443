// Mommy answers the child: in every scene she is in she blinks and breathes
// at rest, and each finished step (its "completion" jingle) plays her next
// reaction at once, several different ones in turn, and nothing else does.
// The dress-up's child and the boy at the party answer too.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "support/fixture.h"
#include "support/process.h"

namespace yt::test {
namespace {

struct Watcher {
    const char* scene;
    const char* animator;  // the object whose state machine plays her reactions
    const char* blink;     // her closed eyes
    const char* breathes;  // what her resting clip moves
    double seconds;        // of the script's play
    size_t kinds;          // different reactions at least
};
void PrintTo(const Watcher& w, std::ostream* os) { *os << w.scene; }

const nlohmann::json kMoves = {"smile", "clap", "thumbsUp", "jump"};

class Reacting : public ::testing::TestWithParam<Watcher> {};

TEST_P(Reacting, EachFinishedStepPlaysHerNextReactionAndNothingElseDoes) {
    const Watcher& w = GetParam();
    std::string script = std::string(YT_GAME_CONTENT_DIR) + "/autoplay/" + w.scene + ".script";
    GameRun run = playHeadless(std::string("reactions-") + w.scene,
                               {"--scene", w.scene, "--script", script, "--seconds", std::to_string(w.seconds)});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    std::set<int64_t> steps, bursts;
    for (const auto& e :
         findAll(run.trace, {{"ev", "sound"}, {"scene", w.scene}, {"action", "play"}, {"clip", "completion"}}))
        steps.insert(e["frame"].get<int64_t>());
    for (const auto& e : findAll(run.trace, {{"ev", "particle"}, {"action", "play"}}))
        bursts.insert(e["frame"].get<int64_t>());
    // Before her own cheer (the burger's oil) she is busy with it.
    long cheer = run.first({{"ev", "state"}, {"object", w.animator}, {"state", "cheer"}});
    int64_t free = cheer < 0 ? 0 : run.frame(cheer);
    Events reactions =
        findAll(run.trace, {{"ev", "state"}, {"scene", w.scene}, {"object", w.animator}, {"state", kMoves}});
    std::set<int64_t> reacted;
    std::set<std::string> kinds;
    std::string before;
    for (const auto& r : reactions) {
        int64_t f = r["frame"].get<int64_t>();
        EXPECT_EQ(r["by"], "play");
        EXPECT_TRUE(steps.count(f) || bursts.count(f)) << "a reaction at " << r["t"] << " s with no finished step";
        EXPECT_NE(r["state"], before) << "the same reaction twice running at " << r["t"] << " s";
        before = r["state"].get<std::string>();
        reacted.insert(f);
        kinds.insert(before);
    }
    for (int64_t f : steps)
        if (f >= free) EXPECT_TRUE(reacted.count(f)) << "no reaction to the step finished on frame " << f;
    EXPECT_GE(kinds.size(), w.kinds);
    // The last one ends back at rest.
    Events all = findAll(run.trace, {{"ev", "state"}, {"scene", w.scene}, {"object", w.animator}});
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back()["by"], "end");
}

TEST_P(Reacting, AtRestSheBlinksAndBreathes) {
    const Watcher& w = GetParam();
    GameScene g(w.scene);
    bool blinked = false;
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 60 * 8; ++i) {
        g.frames(1);
        blinked = blinked || g.obj(w.blink)->activeInHierarchy();
        if (i < 60 * 3) continue;  // the supermarket's Mommy walks in first
        Vec3 s = g.obj(w.breathes)->localScale(), p = g.obj(w.breathes)->localPosition();
        lo = std::min(lo, s.y + p.y);
        hi = std::max(hi, s.y + p.y);
    }
    EXPECT_TRUE(blinked);
    EXPECT_GT(hi - lo, 0.01f) << "she stands still";
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, Reacting,
    ::testing::Values(Watcher{"Supermarket", "Mommy/Body", "Mommy/Body/Blink", "Mommy/Body", 60, 3},
                      Watcher{"Burger", "Kitchen/Mommy/Body", "Kitchen/Mommy/Body/Blink", "Kitchen/Mommy/Body", 120, 4},
                      Watcher{"Nuggets", "Mommy", "Mommy/Blink", "Mommy", 185, 3},
                      Watcher{"Level3Part", "Mommy", "Mommy/Blink", "Mommy", 12, 1}),
    [](const auto& info) { return std::string(info.param.scene); });

// The dress-up's child twirls round each time something is put on (its
// burst goes off), and the boy at the party table smiles after each bite.
TEST(Reacting, TheDressedChildTwirlsAndTheBoyAtThePartySmilesWhenHeEats) {
    std::string script = std::string(YT_GAME_CONTENT_DIR) + "/autoplay/DressUp.script";
    GameRun run = playHeadless("reactions-dressup", {"--scene", "DressUp", "--script", script, "--seconds", "20"});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    std::vector<int64_t> worn, twirls;
    for (const auto& e : findAll(run.trace, {{"ev", "particle"}, {"object", "Level/Explosion"}, {"action", "play"}}))
        worn.push_back(e["frame"].get<int64_t>());
    for (const auto& e : findAll(run.trace, {{"ev", "state"}, {"object", "Level/Kid"}, {"state", "twirl"}}))
        twirls.push_back(e["frame"].get<int64_t>());
    EXPECT_FALSE(worn.empty());
    EXPECT_EQ(twirls, worn);

    GameScene party("Level3Part");
    int smiles = 0;
    bool was = false;
    for (int i = 0; i < 60 * 6; ++i) {
        party.frames(1);
        bool now = party.obj("Kid/Grin")->activeInHierarchy();
        smiles += now && !was;
        was = now;
        if (now) EXPECT_FALSE(party.obj("Kid/Munch")->activeInHierarchy()) << "smiling with his mouth full";
    }
    EXPECT_GE(smiles, 2);
}

}  // namespace
}  // namespace yt::test
