// Clips that animate a filled image's fraction (a loading bar), and rotations.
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
    struct Row {
        double at;
        float fill;
    };
    double now = 0;
    for (Row r : {Row{0.5, 0.25f}, Row{1.0, 0.5f}, Row{1.5, 1.0f}, Row{3.0, 1.0f}}) {
        g.seconds(r.at - now);
        now = r.at;
        EXPECT_NEAR(image->fillAmount, r.fill, 0.02) << "at " << r.at << " s";
    }
}

// A clip from where an object stands to a key of 0 turns back the short way:
// a tilt of -5 degrees is read as -5, not as 355 (which would spin it round).
TEST(Clips, ARotationFromWhereItStandsTurnsBackTheShortWay) {
    TestGame g("Basic");
    std::string err;
    Clip clip = g.e().assets().clipFromJson(
        nlohmann::json::parse(R"({"tracks": [{"property": "rotation", "keys": [[0, null], [1, 0]]}]})"), "test", err);
    ASSERT_EQ(err, "");
    SceneObject& o = g.e().createObject("Tilted");
    o.setLocalRotation(Quat::euler(0, 0, -5));
    Ref<ClipAnimation> anim = o.add<ClipAnimation>();
    anim->clip = clip;
    anim->play();
    g.seconds(0.5);
    EXPECT_NEAR(o.localRotation().zDegrees(), 357.5f, 0.2f) << "halfway back from -5";
}

TEST(Clips, TheStartScenesLoadingBarFills) {
    TestGame g("", 1920, 1080, YT_GAME_CONTENT_DIR);
    g.e().addScene("Persistent");  // the kept objects, as the game starts
    g.e().loadSceneNow("Start");
    Ref<Image> fill = g.obj("Canvas/LoadingBar/Fill")->image();
    g.frames(1);
    EXPECT_NEAR(fill->fillAmount, 0, 0.02);
    g.seconds(1.0);
    EXPECT_NEAR(fill->fillAmount, 0.4, 0.03);
    g.seconds(1.95);  // at 2.95 s: full before the menu may open, from 3 s on
    EXPECT_FLOAT_EQ(fill->fillAmount, 1);
    for (const std::string& line : g.logs) EXPECT_NE(line.rfind("content error", 0), 0u) << line;
}

}  // namespace
}  // namespace yt::test
