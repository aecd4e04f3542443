// What the whole game played by itself (and a child's chaos) must keep:
// spoken lines never sound over one another, counted from the trace and the
// clips' lengths in sounds.json; and back on the road after each level, the
// tile of every level played so far shows its star.
#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "support/process.h"

namespace yt::test {
namespace {

using J = nlohmann::json;

// Every spoken line the game has: the praise, the greetings and the gate's cue.
const std::set<std::string> kVoiceClips = {"well_done", "yummy",           "great_job",   "wow",
                                           "super",     "you_did_it",      "awesome",     "so_tasty",
                                           "welcome",   "Congratulations", "ask_grown_up"};

// Each pair of voices that sounded at once, as "first / second at t".
std::vector<std::string> overlaps(const Events& ev, size_t& spoken) {
    J lengths = J::parse(readText(std::string(YT_GAME_CONTENT_DIR) + "/sounds/sounds.json"));
    std::vector<std::string> out;
    double end = -1;
    std::string speaking;
    spoken = 0;
    for (const J& e : ev) {
        if (e["ev"] != "sound") continue;
        std::string name = e.value("name", "");
        if (e["action"] == "stop" && name == speaking) end = std::min(end, e["t"].get<double>());
        if (e["action"] != "play" || !kVoiceClips.count(e.value("clip", ""))) continue;
        ++spoken;
        double t = e["t"].get<double>();
        if (t < end - 1e-6) out.push_back(speaking + " / " + name + " at " + std::to_string(t));
        end = t + lengths[e["clip"].get<std::string>()]["seconds"].get<double>();
        speaking = name;
    }
    return out;
}

TEST(OneVoice, NoTwoSpokenLinesSoundAtOnceInTheWholeAutoplayNorInAChildsChaos) {
    GameRun road = playTheRoad("one-voice-road", "Lunchbox");
    size_t spoken = 0;
    EXPECT_EQ(overlaps(road.trace, spoken), std::vector<std::string>{});
    EXPECT_GT(spoken, 40u) << "praise after every step";
    EXPECT_GT(countEvents(road.trace, {{"ev", "sound"}, {"action", "wait"}}), 10u)
        << "the praise that came on the heels of other praise waited";

    // The supermarket spoke two lines at once after every grocery; the chaos
    // also opens the grown-ups' gate, whose cue is a voice too.
    for (const char* scene : {"Supermarket", "MainScene"}) {
        GameRun chaos = playHeadless(std::string("one-voice-chaos-") + scene,
                                     {"--scene", scene, "--chaos", "90", "--seconds", "90", "--seed", "5"});
        EXPECT_EQ(overlaps(chaos.trace, spoken), std::vector<std::string>{}) << scene;
    }
}

TEST(RoadStars, BackOnTheRoadEveryLevelPlayedSoFarShowsItsStarAndNoOtherDoes) {
    GameRun road = playTheRoad("road-stars", "Lunchbox");
    const std::vector<std::string> levels = {"Supermarket", "Burger", "Nuggets", "DressUp", "Lunchbox"};
    size_t from = 0;
    for (size_t k = 0; k <= levels.size(); ++k) {
        long at = road.first({{"ev", "scene"}, {"name", "Selection"}}, from);
        ASSERT_GE(at, 0) << "the road after " << k << " levels";
        long next = road.first({{"ev", "scene"}}, static_cast<size_t>(at) + 1);
        Events shown(road.trace.begin() + at, next < 0 ? road.trace.end() : road.trace.begin() + next);
        for (size_t j = 0; j < levels.size(); ++j) {
            J star = {{"ev", "active"}, {"object", "Canvas/" + levels[j] + "/Star"}, {"value", true}};
            EXPECT_EQ(countEvents(shown, star), j < k ? 1u : 0u) << levels[j] << " after " << k << " levels";
        }
        from = static_cast<size_t>(at) + 1;
    }
}

}  // namespace
}  // namespace yt::test
