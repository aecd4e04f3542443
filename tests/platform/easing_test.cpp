// Easing curves: exact end points for every curve, and the shape each family
// promises: staying inside 0..1, or overshooting by about as much as it should.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/easing.h"

namespace yt::test {
namespace {

// Holds each named curve to a row giving the lowest and highest value it should reach. The
// parameterised test looks the curve up by name, checks its ends and out-of-range input exactly,
// then samples it and compares the extremes with the row. The plain tests after it check the
// lookup itself and how a few curves relate to each other.
struct Shape {
    const char* name;
    float lowest, highest;  // extremes over 0..1, within 0.02
};
// GoogleTest finds this by argument type and prints the curve's name in a failure instead of the
// struct's bytes.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

// Sampled extremes of a curve over 0..1.
void extremes(easing::Curve c, float& lo, float& hi) {
    lo = 1e9f, hi = -1e9f;
    // 2001 samples, so t = 0 and t = 1 are both among them.
    for (int i = 0; i <= 2000; ++i) {
        float v = c(i / 2000.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
}

class Curves : public ::testing::TestWithParam<Shape> {};

TEST_P(Curves, EndExactlyAtZeroAndOneAndKeepTheirShape) {
    const Shape& s = GetParam();
    easing::Curve c = easing::byName(s.name);
    ASSERT_NE(c, nullptr) << s.name;
    // Compared without tolerance: a formula that ends on 0.9999999 fails.
    EXPECT_EQ(c(0), 0.0f);
    EXPECT_EQ(c(1), 1.0f);
    EXPECT_EQ(c(-0.5f), 0.0f) << "before the start";
    EXPECT_EQ(c(1.5f), 1.0f) << "after the end";
    // NaN compares false with everything, so a guard written as t <= 0 would let it through.
    EXPECT_EQ(c(std::nanf("")), 0.0f);
    float lo, hi;
    extremes(c, lo, hi);
    // Checked from both sides: an ease-out-back that stops at 1 misses its 1.1 and fails too.
    EXPECT_NEAR(lo, s.lowest, 0.02f);
    EXPECT_NEAR(hi, s.highest, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(All, Curves,
                         ::testing::Values(Shape{"linear", 0, 1}, Shape{"ease-in-quad", 0, 1},
                                           Shape{"ease-out-quad", 0, 1}, Shape{"ease-in-out-quad", 0, 1},
                                           Shape{"ease-in-cubic", 0, 1}, Shape{"ease-out-cubic", 0, 1},
                                           Shape{"ease-in-out-cubic", 0, 1}, Shape{"ease-in-bounce", 0, 1},
                                           Shape{"ease-out-bounce", 0, 1}, Shape{"ease-in-out-bounce", 0, 1},
                                           // back curves pull back or overshoot by about a tenth
                                           Shape{"ease-in-back", -0.1f, 1}, Shape{"ease-out-back", 0, 1.1f},
                                           Shape{"ease-in-out-back", -0.1f, 1.1f}, Shape{"ease-in-elastic", -0.37f, 1},
                                           Shape{"ease-out-elastic", 0, 1.37f},
                                           Shape{"ease-in-out-elastic", -0.12f, 1.12f}, Shape{"spring", 0, 1.16f}),
                         [](const auto& info) {
                             // Test names may not contain a dash: "ease-in-back" becomes
                             // "ease_in_back".
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

TEST(Curves, EveryCurveIsListedAndUnknownNamesFindNothing) {
    // The table above has 17 rows as well; a new curve needs a row there and a higher count here.
    EXPECT_EQ(easing::all().size(), 17u);
    for (auto& [name, c] : easing::all()) EXPECT_EQ(easing::byName(name), c) << name;
    EXPECT_EQ(easing::byName("Linear"), nullptr) << "names are exact";
    EXPECT_EQ(easing::byName("easeOutBack"), nullptr);
    EXPECT_EQ(easing::byName(""), nullptr);
}

TEST(Curves, EasingInStartsSlowlyAndEasingOutEndsSlowly) {
    EXPECT_LT(easing::inQuad(0.25f), 0.25f);
    EXPECT_GT(easing::outQuad(0.25f), 0.25f);
    EXPECT_LT(easing::inCubic(0.25f), easing::inQuad(0.25f));
    EXPECT_FLOAT_EQ(easing::inOutQuad(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(easing::inOutCubic(0.5f), 0.5f);
    EXPECT_NEAR(easing::inOutBounce(0.5f), 0.5f, 1e-6);
    // Easing out is easing in turned around: with squares, t = 0.25 gives 0.0625 on both sides.
    for (float t = 0.05f; t < 1; t += 0.05f) EXPECT_NEAR(easing::inQuad(t), 1 - easing::outQuad(1 - t), 1e-6);
}

}  // namespace
}  // namespace yt::test
