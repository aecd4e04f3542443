// Endless play: the game goes round the level selection and every level,
// through the real scene loader (its delay, the loading panel, the 5 s wait
// for an interstitial that never comes, the promotion panel and its close),
// again and again, each scene drawn as the window draws it. After every round,
// back at the selection, the figures of what is alive (objects, components,
// sequences, textures) are the same as after the first: nothing piles up.
// Under the sanitizer build leaks end the test program with a report.
// YT_ROUNDS=N sets the number of rounds (a maintainer's long run).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "promo/ad_panel_control.h"
#include "shell/load_scene_control.h"
#include "support/fixture.h"
#include "support/surface.h"

namespace yt::test {
namespace {

struct Figures {
    size_t objects, components, sequences, textures, textureBytes;
    bool operator==(const Figures&) const = default;
};
void PrintTo(const Figures& f, std::ostream* os) {
    *os << f.objects << " objects, " << f.components << " components, " << f.sequences << " sequences, " << f.textures
        << " textures of " << f.textureBytes << " bytes";
}

std::vector<std::string> levelsOfTheGame() {
    std::ifstream in(std::string(YT_GAME_CONTENT_DIR) + "/game.json");
    auto game = nlohmann::json::parse(in);
    std::vector<std::string> out;
    for (const auto& l : game["levels"])
        if (std::ifstream(std::string(YT_GAME_CONTENT_DIR) + "/scenes/" + l.get<std::string>() + ".json"))
            out.push_back(l);
    return out;
}

struct Round : GameScene {
    Round() : GameScene("Selection", 640, 360, {{"adMode", "offline"}}), screen(e()) {
        frames(1);
        screen.draw();
    }
    Figures figures() {
        return {e().liveObjects(), e().liveComponents(), e().runningSequences(), screen.textures().size(),
                screen.textures().bytes()};
    }
    Surface screen;
    // Asks the scene's loader for `scene`, closes the promotion when it comes,
    // and steps until the scene has changed; false if it never did.
    bool go(const std::string& scene) {
        std::string from = e().sceneName();
        LoadSceneControl::Instance()->LoadScene(scene);
        for (int i = 0; i < 60 * 20; ++i) {
            frames(1);
            if (e().sceneName() != from) {
                frames(2);  // its start-up and first frame
                screen.draw();
                return true;
            }
            ObjectRef promo = e().findPath("Canvas/Loader/PromoPanel");
            if (promo && promo->activeSelf())
                if (Ref<AdPanelControl> p = promo->get<AdPanelControl>(); p && !closing_) {
                    closing_ = true;
                    p->CloseAndLoadScene();
                }
        }
        return false;
    }
    bool closing_ = false;
    void changed() { closing_ = false; }
};

TEST(EndlessPlay, EveryRoundOfTheLevelsThroughTheLoaderEndsWithTheSameFiguresAtTheSelection) {
    int rounds = 10;  // a hundred changes; YT_ROUNDS=1000 for ten thousand
    if (const char* r = std::getenv("YT_ROUNDS")) rounds = std::max(1, std::atoi(r));
    std::vector<std::string> levels = levelsOfTheGame();
    ASSERT_FALSE(levels.empty());
    Round g;
    Figures first{};
    int changes = 0;
    for (int round = 0; round < rounds; ++round) {
        for (const std::string& level : levels) {
            ASSERT_TRUE(g.go(level)) << "round " << round << ": into " << level;
            g.changed();
            ASSERT_TRUE(g.go("Selection")) << "round " << round << ": out of " << level;
            g.changed();
            changes += 2;
        }
        Figures now = g.figures();
        if (round == 0) first = now;
        ASSERT_EQ(now, first) << "after round " << round;
    }
    EXPECT_TRUE(g.contentErrors().empty()) << g.contentErrors().front();
    std::printf(
        "%d scene changes through the loader in %d rounds; at the selection: %zu objects, %zu components, "
        "%zu sequences, %zu textures of %zu bytes\n",
        changes, rounds, first.objects, first.components, first.sequences, first.textures, first.textureBytes);
}

}  // namespace
}  // namespace yt::test
