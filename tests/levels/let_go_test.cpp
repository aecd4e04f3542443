// Things let go where nothing takes them, in every level that drags them:
// under the banner, under the more-games strip, off the play area or over an
// empty spot, each shakes its head with a soft "boing" and goes home, a press
// there reaches it again, and the level goes on when it is then put where it
// belongs. Nothing else answers the mistake: no voice, nothing counted.
#include <gtest/gtest.h>

#include "levels/supermarket_rules.h"
#include "services/drag_item.h"
#include "support/case_name.h"
#include "support/fixture.h"

namespace yt::test {
namespace {

struct LetGo {
    const char* what;
    const char* scene;
    std::string item;
    Vec2 spot;  // world units: where the child lets go
    const char* target;
    const char* next;  // the sequence that taking it starts
};
void PrintTo(const LetGo& c, std::ostream* os) { *os << c.what; }

class LetGoNowhere : public ::testing::TestWithParam<LetGo> {};

TEST_P(LetGoNowhere, ItGoesHomeAndCanBeTakenWhereItBelongs) {
    const LetGo& c = GetParam();
    GameScene g(c.scene);
    g.until({{"ev", "trigger"}, {"object", c.item}, {"enabled", true}});
    g.frames(20);
    SceneObject& item = *g.obj(c.item);
    Vec3 home = item.position();
    g.carry(c.item, g.e().worldToScreen({c.spot.x, c.spot.y, 0}));
    g.frames(5);
    Quat rest = item.localRotation();
    size_t before = g.events.size();
    g.release();
    g.frames(1);
    EXPECT_EQ(g.count({{"ev", "sound"}, {"action", "play"}, {"name", "boing"}}), 1u) << "the soft boing";
    Ref<DragItem> drag = item.get<DragItem>();
    ASSERT_TRUE(drag);
    EXPECT_TRUE(drag->shaking());
    float turned = 0;  // the largest turn away from rest while it shakes (its own animation held)
    for (int f = 0; f < 30; ++f) {
        Quat q = item.localRotation();
        turned = std::max(turned, std::abs(q.z - rest.z) + std::abs(q.w - rest.w));
        g.frames(1);
    }
    EXPECT_GT(turned, 0.05f) << "it shakes its head";
    EXPECT_FALSE(drag->shaking()) << "a short shake";
    g.frames(150);
    EXPECT_EQ(item.position(), home);
    Events after(g.events.begin() + static_cast<long>(before), g.events.end());
    EXPECT_EQ(countEvents(after, {{"ev", "sound"}, {"name", kExpressions}}), 0u) << "no voice for a mistake";
    EXPECT_EQ(countEvents(after, {{"ev", "sound"}, {"action", "play"}}), 1u) << "only the boing";
    g.press(g.screenOf(c.item));
    g.frames(1);
    EXPECT_EQ(g.count({{"ev", "press"}, {"object", c.item}}), 2u) << "a press at home reaches it";
    g.release();
    g.frames(1);
    g.carry(c.item, g.screenOf(c.target));
    g.frames(5);
    g.release();
    g.frames(2);
    EXPECT_EQ(g.count({{"ev", "sequence"}, {"name", c.next}}), 1u) << "and the level goes on";
}

const std::string kPlate = "Kitchen/meatPlate", kFirst = "Level/item1";

INSTANTIATE_TEST_SUITE_P(
    Levels, LetGoNowhere,
    ::testing::Values(
        LetGo{"nuggets under the banner", "Nuggets", kPlate, {3, 5.8f}, "Kitchen/keemaMachine", "ExitItem"},
        LetGo{"nuggets at the banner's top", "Nuggets", kPlate, {3, 6.4f}, "Kitchen/keemaMachine", "ExitItem"},
        LetGo{"nuggets under the strip", "Nuggets", kPlate, {10.5f, -5.9f}, "Kitchen/keemaMachine", "ExitItem"},
        LetGo{"nuggets off the play area", "Nuggets", kPlate, {-20, 0}, "Kitchen/keemaMachine", "ExitItem"},
        LetGo{"lunchbox on an empty spot", "Lunchbox", kFirst, {-5, 3}, "Level/Lunchbox", "Item2Start"},
        LetGo{"lunchbox under the banner", "Lunchbox", kFirst, {0, 6.2f}, "Level/Lunchbox", "Item2Start"},
        LetGo{"supermarket on an empty spot", "Supermarket", grocery(0), {0, 1}, "Mommy/Trolley", "nextPlay"},
        LetGo{"burger oil on the floor", "Burger", "tableItems/oil", {2, -4}, "Kitchen/fryPan", "ExitItem"}),
    CaseName());

}  // namespace
}  // namespace yt::test
