// Clips that animate a filled image's fraction (a loading bar).
#include <gtest/gtest.h>

#include "support/fixture.h"

namespace yt::test {
namespace {

TEST(Clips, FillAnimatesAnImagesFractionWithinZeroToOne) {
    TestGame g("Basic");
    std::string err;
    Clip clip = g.e().assets().clipFromJson(
        nlohmann::json::parse(R"({"tracks": [{"property": "fill", "keys": [[0, 0], [1, 0.5], [2, 1.5]]}]})"), "test",
        err);
    ASSERT_EQ(err, "");
    SceneObject& bar = g.e().createObject("Bar");
    Ref<Image> image = bar.add<Image>();
    Ref<ClipAnimation> anim = bar.add<ClipAnimation>();
    anim->clip = clip;
    anim->play();
    struct Row { double at; float fill; };
    double now = 0;
    for (Row r : {Row{0.5, 0.25f}, Row{1.0, 0.5f}, Row{1.5, 1.0f}, Row{3.0, 1.0f}}) {
        g.seconds(r.at - now);
        now = r.at;
        EXPECT_NEAR(image->fillAmount, r.fill, 0.02) << "at " << r.at << " s";
    }
}

TEST(Clips, TheStartScenesLoadingBarFills) {
    TestGame g("", 1920, 1080, YT_GAME_CONTENT_DIR);
    g.e().addScene("Persistent");  // the kept objects, as the game starts
    g.e().loadSceneNow("Start");
    Ref<Image> fill = g.obj("Canvas/LoadingBar/Fill")->image();
    g.frames(1);
    EXPECT_NEAR(fill->fillAmount, 0, 0.02);
    g.seconds(1.2);
    EXPECT_NEAR(fill->fillAmount, 0.4, 0.03);
    g.seconds(1.6);  // at 2.8 s; the menu may open from 3 s on
    EXPECT_NEAR(fill->fillAmount, 0.86, 0.03);
    for (const std::string& line : g.logs) EXPECT_NE(line.rfind("content error", 0), 0u) << line;
}

}  // namespace
}  // namespace yt::test
