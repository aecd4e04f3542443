// The property helpers of ExtensionMethods on a small scene: the cases where
// a helper's rule is easy to get subtly wrong (sums not means, strict tests,
// no clamping, sizes from sprite bounds), and lists too short for what a
// helper writes, which must be refused instead of written past.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "services/extension_methods.h"
#include "support/fixture.h"

namespace yt::test {
namespace {

namespace EM = ExtensionMethods;

// The scene runs one frame before a test body starts, so the helpers act on objects that have
// already been through start-up.
struct HelperGame : TestGame {
    HelperGame() : TestGame("ServicesHelpers") { frames(1); }
    // A line counts only if it holds both "content error" and the given text, so ordinary log
    // output with the same words is left out. Tests compare the result with 1 to show that a
    // refusal was logged exactly once.
    size_t errorsMentioning(const std::string& text) const {
        return static_cast<size_t>(std::count_if(logs.begin(), logs.end(), [&](const std::string& l) {
            return l.find("content error") != std::string::npos && l.find(text) != std::string::npos;
        }));
    }
};

TEST(PanelHelpers, AlphaOfAListIsTheSumAndOfNothingZero) {
    HelperGame g;
    // Panel has alpha 0.5 and Panel2 has 1, so the sum is 1.5 where a mean would give 0.75.
    EXPECT_FLOAT_EQ(EM::getAlpha(EM::Objects{g.obj("Canvas/Panel"), g.obj("Canvas/Panel2")}), 1.5f);
    EXPECT_FLOAT_EQ(EM::getAlpha(EM::Objects{}), 0);
    EM::setAlpha(EM::Objects{g.obj("Canvas/Panel"), g.obj("Canvas/Panel2")}, 0.25f);
    // Reading the last entry of the list shows that the setter went past the first one.
    EXPECT_FLOAT_EQ(EM::getAlpha(g.obj("Canvas/Panel2")), 0.25f);
    EM::setAlpha(g.obj("Canvas/Bare"), 0.3f);  // no group is added for this
    EXPECT_FALSE(g.obj("Canvas/Bare")->panelGroup());
    EXPECT_EQ(g.errorsMentioning("setAlpha: Canvas/Bare has no panel group"), 1u);
}

TEST(PanelHelpers, EnableDragOffStopsPressesBelowItAndAddsAGroupWhereNeeded) {
    HelperGame g;
    Vec2 go = g.screenOf("Canvas/Panel/Go");
    EM::EnableDrag(g.obj("Canvas/Panel"), false);
    g.press(go);
    g.frames(1);
    g.release();
    g.frames(1);
    // This check must come before the panel is switched on again, because the second click writes
    // the very same journal line.
    EXPECT_FALSE(journalHas("mark listener go")) << "an inert panel lets no press reach its button";
    EXPECT_FLOAT_EQ(g.obj("Canvas/Panel")->panelGroup()->alpha, 0.5f) << "still visible as it was";
    // The same point is clicked again as a control: now the button answers, so the first click
    // failed because of the panel and not because it missed the button.
    EM::EnableDrag(g.obj("Canvas/Panel"), true);
    g.press(go);
    g.frames(1);
    g.release();
    g.frames(1);
    EXPECT_TRUE(journalHas("mark listener go"));

    // Bare starts without a panel group. Unlike setAlpha, which refuses such an object, EnableDrag
    // creates the group it needs.
    EM::EnableDrag(g.obj("Canvas/Bare"), false);
    Ref<PanelGroup> added = g.obj("Canvas/Bare")->panelGroup();
    ASSERT_TRUE(added);
    // The new group has full alpha, so adding it does not change how the object looks. Just the
    // two input flags are off.
    EXPECT_FLOAT_EQ(added->alpha, 1);
    EXPECT_FALSE(added->interactable);
    EXPECT_FALSE(added->blocksInput);
}

TEST(PanelHelpers, VisibleObjSetsIgnoresParentGroupsOnlyInItsSingleForm) {
    HelperGame g;
    EM::VisibleObj(g.obj("Canvas/Panel"), true);
    EM::VisibleObj(EM::Objects{g.obj("Canvas/Panel2")}, true);
    EXPECT_TRUE(g.obj("Canvas/Panel")->panelGroup()->ignoreParentGroups);
    EXPECT_FALSE(g.obj("Canvas/Panel2")->panelGroup()->ignoreParentGroups);
    // Panel now ignores parent groups and Panel2 does not, so hiding both through the list form
    // starts from two different states.
    EM::VisibleObj(EM::Objects{g.obj("Canvas/Panel"), g.obj("Canvas/Panel2")}, false);
    for (const char* p : {"Canvas/Panel", "Canvas/Panel2"}) {
        Ref<PanelGroup> grp = g.obj(p)->panelGroup();
        EXPECT_EQ(grp->alpha, 0.0f) << p;
        EXPECT_FALSE(grp->interactable);
        EXPECT_FALSE(grp->blocksInput);
    }
    // Panel's flag was set by the single form above. A list form that wrote false would pass the
    // earlier check on Panel2 and be caught here.
    EXPECT_TRUE(g.obj("Canvas/Panel")->panelGroup()->ignoreParentGroups) << "the list form leaves it alone";
}

TEST(ImageHelpers, SetSpriteSizesTheRectangleFromTheSpritesBoundsTimesTheRatio) {
    HelperGame g;
    Sprite wide = g.e().assets().sprite("wide");  // 250 x 100 pixels at 100 a unit: 2.5 x 1 units
    ObjectRef pic = g.obj("Canvas/Pic");
    EXPECT_EQ(EM::SetSprite(pic, wide, 100, false), pic) << "returns its object, for chaining";
    // The ratio is rectangle size for each world unit of the sprite: 2.5 x 100 = 250 wide and 1 x
    // 100 = 100 high.
    EXPECT_EQ(pic->rectSize(), (Vec2{250, 100}));
    EXPECT_EQ(EM::GetSprite(pic), wide);
    EXPECT_FALSE(pic->activeSelf());
    EM::SetSprite(pic, wide, 40, true);
    // With ratio 40 the same bounds give 2.5 x 40 = 100 and 1 x 40 = 40. The pixel size of the
    // sprite does not enter directly.
    EXPECT_EQ(pic->rectSize(), (Vec2{100, 40}));
    EXPECT_TRUE(pic->activeSelf());

    ObjectRef strip = g.obj("Canvas/Strip");  // stretched across the canvas: the size is not sizeDelta
    // Hidden first, so that a helper which switched the object on would be noticed below.
    strip->hide();
    // ChangSprite is given no ratio here and arrives at the size that SetSprite gives with ratio
    // 100.
    EM::ChangSprite(strip, wide);
    EXPECT_EQ(strip->rectSize(), (Vec2{250, 100}));
    EXPECT_FALSE(strip->activeSelf()) << "ChangSprite leaves the active flag alone";

    // The strip is still hidden at this point, so its active flag below can only come from this
    // call.
    EM::SetSprite(EM::Objects{pic, strip}, g.e().assets().sprite("box"), 100, true);
    EXPECT_EQ(pic->rectSize(), (Vec2{100, 100}));
    EXPECT_EQ(strip->rectSize(), (Vec2{100, 100}));
    EXPECT_TRUE(strip->activeSelf());
}

TEST(ImageHelpers, AWorldObjectOrAMissingSpriteIsAContentErrorAndNothingChanges) {
    HelperGame g;
    ObjectRef a = g.obj("A");
    // The flag passed is false on purpose. Had the helper gone on after finding no image, A would
    // now be hidden, so A still being active shows that it returned before changing anything.
    EM::SetSprite(a, g.e().assets().sprite("box"), 100, false);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(g.errorsMentioning("SetSprite: A has no image"), 1u);
    // The same trick with an image but no sprite: Pic stays active because the sprite is checked
    // before the flag is applied.
    EM::SetSprite(g.obj("Canvas/Pic"), nullptr, 100, false);
    EXPECT_TRUE(g.obj("Canvas/Pic")->activeSelf());
    EXPECT_EQ(g.errorsMentioning("SetSprite: no sprite given for Canvas/Pic"), 1u);
    // A getter has to return something even without an image, and the fill then reads as 0.
    EXPECT_EQ(EM::GetFill(a), 0.0f);
    EM::SetPosition(ObjectRef{}, Vec3{1, 1, 1});
    EXPECT_EQ(g.errorsMentioning("SetPosition: no object given"), 1u);
}

TEST(ImageHelpers, ColourFillAndDrawAlphaReachTheImage) {
    HelperGame g;
    ObjectRef pic = g.obj("Canvas/Pic");
    EM::SetColor(pic, {1, 0, 0, 0.5f});
    EXPECT_EQ(EM::GetColor(pic), (Color{1, 0, 0, 0.5f}));
    EM::FillValue(pic, 0.3f);
    EXPECT_FLOAT_EQ(EM::GetFill(pic), 0.3f);
    // FillValue and SetFill write the same property. The second value differs from the first so
    // that a call without effect would show.
    EM::SetFill(pic, 0.7f);
    EXPECT_FLOAT_EQ(EM::GetFill(pic), 0.7f);
    EM::SetRenderAlpha(pic, 0.2f);
    EXPECT_FLOAT_EQ(pic->image()->drawAlpha(), 0.2f);
    // An exact comparison is fine here, because 0.5 has an exact float form and the value must be
    // the one SetColor stored.
    EXPECT_EQ(pic->image()->color.a, 0.5f) << "the draw alpha is not the colour's";
}

TEST(RectHelpers, HidingAnAdParksItAtItsPlace) {
    HelperGame g;
    EM::HAdHideAndSetDefaultPos(g.obj("Canvas/Pic"));
    EXPECT_FALSE(g.obj("Canvas/Pic")->activeSelf());
    EXPECT_EQ(g.obj("Canvas/Pic")->rect()->anchoredPosition, EM::kAdParkedAt);
    EM::HAdHideAndSetPos(g.obj("Canvas/Bare"), {10, 20});
    EXPECT_FALSE(g.obj("Canvas/Bare")->activeSelf());
    EXPECT_EQ(g.obj("Canvas/Bare")->rect()->anchoredPosition, (Vec2{10, 20}));
    // The pivot is set to an uneven value first, so that the copy from Strip has something to
    // replace.
    g.obj("Canvas/Pic")->rect()->pivot = {0.25f, 0.75f};
    EM::SetPivot(g.obj("Canvas/Pic"), g.obj("Canvas/Strip"));
    EXPECT_EQ(g.obj("Canvas/Pic")->rect()->pivot, g.obj("Canvas/Strip")->rect()->pivot);
    EM::SetPivot(g.obj("Canvas/Pic"), ObjectRef{});  // a missing target: logged, the pivot kept
    EXPECT_EQ(g.obj("Canvas/Pic")->rect()->pivot, g.obj("Canvas/Strip")->rect()->pivot);
    // The source gets a new pivot and is copied again. The result (0, 1) must come from this last
    // call, as Pic held Strip's earlier pivot until now.
    g.obj("Canvas/Strip")->rect()->pivot = {0, 1};
    EM::SetPivot(g.obj("Canvas/Pic"), g.obj("Canvas/Strip"));
    EXPECT_EQ(g.obj("Canvas/Pic")->rect()->pivot, (Vec2{0, 1}));
}

TEST(TransformHelpers, PositionsScalesAndRotations) {
    HelperGame g;
    ObjectRef a = g.obj("A"), c1 = g.obj("Group/c1");
    // Moving the parent to x = 10 makes local and world positions of c1 differ. Without this the
    // checks below could not tell one from the other.
    g.obj("Group")->setPosition({10, 0, 0});
    EM::ObjectOffset(a, 1, -2);
    // The offset is added to the place A has in the scene: (-4, 1) plus (1, -2) gives (-3, -1).
    EXPECT_EQ(EM::GetPosition(a), (Vec3{-3, -1, 0}));
    EM::SetPosition(a, 0.5f, 0.5f, 7);
    EM::ObjectOffset(a, 1, -2);
    EXPECT_EQ(EM::GetPosition(a), (Vec3{1.5f, -1.5f, 7})) << "z kept";

    EM::SetLocalPosition(c1, 1, 2, 3);
    // Local (1, 2, 3) under a parent at x = 10 is world (11, 2, 3).
    EXPECT_EQ(EM::GetPosition(c1), (Vec3{11, 2, 3}));
    EM::SetLocalPosition(a, c1);
    EXPECT_EQ(EM::GetPosition(a), (Vec3{1, 2, 3})) << "the target's local position, not its world one";
    EM::SetPosition(a, c1);
    EXPECT_EQ(EM::GetPosition(a), (Vec3{11, 2, 3}));

    EM::SetScale(a, 2);
    EXPECT_EQ(EM::GetScale(a), (Vec3{2, 2, 2}));
    EM::SetScale(a, g.obj("Star"));
    // Star's scale is (2, 3, 1) and A has just copied it, so the two add up to (4, 6, 2). The
    // check therefore covers the copy as well as the sum.
    EXPECT_EQ(EM::GetScale(EM::Objects{a, g.obj("Star")}), (Vec3{4, 6, 2})) << "a sum";
    EXPECT_EQ(EM::GetScale(EM::Objects{}), (Vec3{0, 0, 0}));

    EM::SetRotation(a, 0, 0, 45);
    // Angles are compared with a tolerance because they are worked back from a stored rotation and
    // carry rounding.
    EXPECT_NEAR(a->rotation().zDegrees(), 45, 1e-3);
    EM::SetRotation(a, g.obj("Turned"));
    EXPECT_NEAR(a->rotation().zDegrees(), 90, 1e-3);
}

TEST(TransformHelpers, SetPositionAndVisibleMakesTheTargetInteractableNotItself) {
    HelperGame g;
    ObjectRef panel = g.obj("Canvas/Panel"), bare = g.obj("Canvas/Bare");
    // Switched off beforehand, so that a helper which wrote to the moved object instead of its
    // target would turn this back on.
    panel->panelGroup()->interactable = false;
    EM::SetPositionAndVisible(panel, bare, false);
    EXPECT_EQ(panel->position(), bare->position());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(panel->panelGroup()->interactable) << "its own group is untouched";
    // Bare had no group before the call, so the helper must have added one. The assertion stops
    // the test before the next line would use a missing group.
    ASSERT_TRUE(bare->panelGroup());
    EXPECT_TRUE(bare->panelGroup()->interactable);
}

TEST(TransformHelpers, GetMousePositionPutsTheObjectAHundredUnitsInFrontOfTheCamera) {
    HelperGame g;
    g.moveTo(g.e().worldToScreen({2, -1, 0}));
    g.frames(1);
    EM::getMousePosition(g.obj("A"));
    Vec3 p = g.obj("A")->position();
    EXPECT_NEAR(p.x, 2, 1e-4);
    EXPECT_NEAR(p.y, -1, 1e-4);
    // A hundred units in front of the camera is z = 90, which places the camera at z = -10. The x
    // and y still match a point taken at z = 0, so depth does not shift them.
    EXPECT_FLOAT_EQ(p.z, 90);
}

TEST(ChildHelpers, ChildrenIntoAListThatFitsThemAndNotIntoOneThatDoesNot) {
    HelperGame g;
    // One entry more than the three children, so the spare one can show that nothing is written
    // past them.
    EM::Objects list(4);
    EM::getObjectsFromGroup(list, g.obj("Group"));
    EXPECT_EQ(list[0], g.obj("Group/c0"));
    EXPECT_EQ(list[2], g.obj("Group/c2"));
    EXPECT_FALSE(list[3].isSet()) << "later entries untouched";
    EXPECT_EQ(EM::Length(g.obj("Group")), 3);

    EM::Objects shortList(2);
    // The arguments are swapped compared with the call above, which covers the other overload. The
    // size is checked before the first write, so no half-filled list is left behind.
    EM::getObjectsFromGroup(g.obj("Group"), shortList);
    EXPECT_FALSE(shortList[0].isSet()) << "refused as a whole, nothing written";
    EXPECT_EQ(g.errorsMentioning("a list of 2 cannot take the 3 children of Group"), 1u);
}

TEST(ChildHelpers, ActiveSetsTheFlagAndSkipsEmptyListEntries) {
    HelperGame g;
    ObjectRef a = g.obj("A"), b = g.obj("B");
    // The empty entry sits in the middle, so B being hidden shows that the loop skips it and
    // carries on.
    EM::Active(EM::Objects{a, ObjectRef{}, b}, false);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(g.logs.empty()) << "empty entries are skipped quietly";
    EM::Active(a, true);
    EXPECT_TRUE(a->activeSelf());
}

TEST(AnimationHelpers, PlayShowsSwitchesOnAndStartsTheState) {
    HelperGame g;
    ObjectRef anim = g.obj("Anim");
    // Switched off first, so that Play has to turn the state machine on itself.
    EM::EnableAnimation(EM::Objects{anim}, false);
    EM::Play(anim, "down", true);
    EXPECT_TRUE(anim->activeSelf());
    EXPECT_TRUE(anim->animator()->enabled());
    EXPECT_EQ(anim->animator()->state(), "down");
    EM::EnableAnimation(anim, false);
    EXPECT_FALSE(anim->animator()->enabled());
    // The flag is false here, so A would be hidden if Play applied it before looking for the state
    // machine.
    EM::Play(g.obj("A"), "down", false);
    EXPECT_TRUE(g.obj("A")->activeSelf()) << "no state machine: nothing happens";
    EXPECT_EQ(g.errorsMentioning("Play: A has no animation state machine"), 1u);
}

// Offset of the second object from the first, the limit on each axis, and whether that counts as a
// hit.
struct HitCase {
    float dx, dy, maxX, maxY;
    bool hit;
};

TEST(Tests, CheckHitIsStrictAndDistanceIgnoresDepth) {
    HelperGame g;
    ObjectRef a = g.obj("A"), b = g.obj("B");
    // Each offset is compared by size, without its sign, and must be below its limit: 1.99 is
    // under 2, but 2 is not. A limit of 0 can therefore not be met, even with both objects in one
    // place.
    for (HitCase c : {HitCase{2, 0, 2, 1, false}, HitCase{1.99f, 0, 2, 1, true}, HitCase{0, 1, 2, 1, false},
                      HitCase{-1.5f, -0.5f, 2, 1, true}, HitCase{0, 0, 0, 1, false}}) {
        a->setPosition({0, 0, 0});
        // The depth of 40 is far beyond both limits, so a test that looked at z would report no
        // hit at all.
        b->setPosition({c.dx, c.dy, 40});
        EXPECT_EQ(EM::CheckHit(a, b, c.maxX, c.maxY), c.hit) << c.dx << ", " << c.dy;
    }
    b->setPosition({3, 4, 100});
    // A 3-4-5 triangle in x and y. With the depth of 100 included the result would be just over
    // 100.
    EXPECT_FLOAT_EQ(EM::getDistance(a, b), 5);
}

TEST(Tests, NameCheckReadsWholeNumbersInTheIntRange) {
    HelperGame g;
    ObjectRef a = g.obj("A");
    struct {
        const char* name;
        bool number;
    } cases[] = {
        {"12", true},         {"item1", false},      {"-7", true},          {"+7", true},   {"0", true},
        {"2147483647", true}, {"2147483648", false}, {"-2147483648", true}, {"12a", false}, {"", false},
        {"-", false},         {"+-3", false},        {"1.5", false},        {" 3", false},
    };
    // The whole name must be a number: one optional sign, then digits and nothing else. 2147483647
    // is the largest int, so the next number up is refused although it is all digits.
    for (auto& c : cases) {
        a->setName(c.name);
        EXPECT_EQ(EM::NameCheck(a), c.number) << '"' << c.name << '"';
    }
}

TEST(Numbers, SetRangeMapsWithoutClamping) {
    struct {
        float v, a, b;
        float expected;
    } plain[] = {{5, 0, 10, 0.5f}, {15, 0, 10, 1.5f}, {-5, 0, 10, -0.5f}, {5, 10, 0, 0.5f}};
    // The value is (v - a) / (b - a). Reversed limits work too: (5 - 10) / (0 - 10) = 0.5.
    for (auto& c : plain) EXPECT_FLOAT_EQ(EM::SetRange({}, c.v, c.a, c.b), c.expected) << c.v;
    EXPECT_FLOAT_EQ(EM::SetRange({}, 5, 0, 10, 100, 200), 150);
    // The fraction 20 / 10 = 2 is carried into the output range unclamped: 100 + 2 x 100 = 300.
    EXPECT_FLOAT_EQ(EM::SetRange({}, 20, 0, 10, 100, 200), 300);
    EXPECT_TRUE(std::isinf(EM::SetRange({}, 5, 3, 3))) << "equal limits divide by zero, as floats do";
    EXPECT_TRUE(std::isnan(EM::SetRange({}, 3, 3, 3)));
}

TEST(Numbers, GenerateRandArrayFillsTheFirstMaxNEntriesWithAnOrderOfZeroToMaxN) {
    HelperGame g;
    // 9 lies outside the numbers that can be written, so an entry that was skipped would stay
    // visible.
    std::vector<int> all{9, 9, 9, 9, 9};
    // A count of 0 stands for the whole list, here five entries.
    EM::GenerateRandArray(all, 0);
    std::vector<int> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4}));

    std::vector<int> some{9, 9, 9, 9, 9};
    // The addresses are compared to show that the caller's own list is returned and not a copy.
    EXPECT_EQ(&EM::GenerateRandArray(some, 3), &some);
    std::vector<int> head(some.begin(), some.begin() + 3);
    std::sort(head.begin(), head.end());
    EXPECT_EQ(head, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(some[3], 9);
    EXPECT_EQ(some[4], 9);

    std::vector<int> negative{9, 9};
    EM::GenerateRandArray(negative, -2);
    EXPECT_EQ(negative, (std::vector<int>{9, 9}));
    std::vector<int> empty;
    EM::GenerateRandArray(empty, 0);
    EXPECT_TRUE(empty.empty());
    // Neither the negative count nor the empty list is treated as a content error.
    EXPECT_TRUE(g.logs.empty());
}

TEST(Numbers, GenerateRandArrayRefusesMoreNumbersThanTheListHolds) {
    HelperGame g;
    std::vector<int> ary{9, 9, 9};
    EM::GenerateRandArray(ary, 5);
    // Refused before any write: the three entries that would have fitted are unchanged as well.
    EXPECT_EQ(ary, (std::vector<int>{9, 9, 9}));
    EXPECT_EQ(g.errorsMentioning("GenerateRandArray: 5 numbers do not fit a list of 3"), 1u);
}

TEST(Numbers, RandomOrdersVary) {
    HelperGame g;
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 50; ++i) {
        std::vector<int> a{0, 0, 0};
        seen.insert(EM::GenerateRandArray(a, 0));
        std::vector<int> b{10, 20, 30};
        std::vector<int> s = EM::ShuffleArray(b);
        // Sorting removes the random order, so the comparison shows that no value was lost or
        // doubled.
        std::sort(s.begin(), s.end());
        EXPECT_EQ(s, (std::vector<int>{10, 20, 30})) << "the same values";
    }
    // Three numbers have 3 x 2 x 1 = 6 orders. With even draws the chance that 50 turns miss one
    // is about 6 x (5/6)^50, below 0.1 percent; far fewer turns would make this fail by luck.
    EXPECT_EQ(seen.size(), 6u) << "every order of three turns up";
    std::vector<int> empty;
    EXPECT_TRUE(EM::ShuffleArray(empty).empty());
}

TEST(Lists, CheckLevelsReadsOneFlagACharacterAndRefusesAShortList) {
    HelperGame g;
    std::vector<bool> levels(6, false);
    // The last two are set beforehand because the text has just four characters. They must keep
    // their value.
    levels[4] = levels[5] = true;
    EM::CheckLevels(levels, "1012");
    // The character 2 also counts as set, so a flag is not limited to the character 1.
    EXPECT_EQ(levels, (std::vector<bool>{true, false, true, true, true, true}));

    std::vector<bool> two{false, false};
    EM::CheckLevels(two, "111");
    EXPECT_EQ(two, (std::vector<bool>{false, false}));
    EXPECT_EQ(g.errorsMentioning("CheckLevels: \"111\" has more levels than the list of 2"), 1u);

    EM::BoolControl(levels, false);
    EXPECT_EQ(levels, std::vector<bool>(6, false));
}

TEST(Effects, RewardParticleComesToTheObjectAndPlays) {
    HelperGame g;
    EM::PlayRewardParticle(g.obj("B"));
    EXPECT_EQ(g.obj("Reward Particle")->position(), (Vec3{3, -1, 0}));
    auto ev = g.eventsOf("particle");
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0]["action"], "play");
    // The object still exists but is hidden, and the second call then reports it as not there.
    g.obj("Reward Particle")->hide();
    EM::PlayRewardParticle(g.obj("A"));
    EXPECT_EQ(g.errorsMentioning("there is no \"Reward Particle\""), 1u) << "only shown objects are found";
}

}  // namespace
}  // namespace yt::test
