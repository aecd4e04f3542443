// Our own quads for software drawing: what covers nothing draws nothing, any
// size and place is clipped safely, coverage adds up to the area at any
// turn, and a turned picture shows its own texels, bilinearly.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/sdl/raster.h"

namespace yt {
namespace {

constexpr float kPi = 3.14159265f;

struct Canvas {
    explicit Canvas(int w, int h) : w(w), h(h), px(static_cast<size_t>(w) * h, 0xDEADBEEF) {}
    // Draws `q` as the painter does: within the bounds, into place.
    void draw(const RasterQuad& q) {
        RasterRect b = rasterBounds(q, {0, 0, w, h});
        if (b.w <= 0 || b.h <= 0) return;
        ASSERT_GE(b.x, 0);
        ASSERT_GE(b.y, 0);
        ASSERT_LE(b.x + b.w, w);
        ASSERT_LE(b.y + b.h, h);
        std::fill(px.begin(), px.end(), 0u);
        rasterQuad(q, b, px.data() + b.y * w + b.x, w);
    }
    uint32_t at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
    static int alpha(uint32_t p) { return static_cast<int>(p >> 24); }
    double coverage() const {
        double sum = 0;
        for (uint32_t p : px) sum += alpha(p) / 255.0;
        return sum;
    }
    int w, h;
    std::vector<uint32_t> px;
};

// A w x h quad centred at (cx, cy), turned by `degrees`.
RasterQuad turned(float cx, float cy, float w, float h, float degrees) {
    float c = std::cos(degrees * kPi / 180), s = std::sin(degrees * kPi / 180);
    RasterQuad q;
    q.rx = w * c, q.ry = w * s, q.ux = -h * s, q.uy = h * c;
    q.ox = cx - 0.5f * (q.rx + q.ux), q.oy = cy - 0.5f * (q.ry + q.uy);
    return q;
}

TEST(Raster, QuadsThatCoverNothingDrawNothing) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN(), kInf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        RasterQuad q;
    };
    auto with = [](RasterQuad q, auto change) {
        change(q);
        return q;
    };
    RasterQuad base = turned(32, 32, 20, 10, 30);
    std::vector<Case> cases = {
        {"no width", with(base, [](RasterQuad& q) { q.rx = q.ry = 0; })},
        {"no height", with(base, [](RasterQuad& q) { q.ux = q.uy = 0; })},
        {"both sides along one line", with(base, [](RasterQuad& q) { q.ux = 2 * q.rx, q.uy = 2 * q.ry; })},
        {"an empty part", with(base, [](RasterQuad& q) { q.u0 = 0.6f, q.u1 = 0.4f; })},
        {"clear", with(base, [](RasterQuad& q) { q.a = 0; })},
        {"a radial fill of nothing", with(base, [](RasterQuad& q) { q.radial = 0; })},
        {"not a number", with(base, [&](RasterQuad& q) { q.ox = kNaN; })},
        {"infinitely wide", with(base, [&](RasterQuad& q) { q.rx = kInf; })},
        {"far off the surface", with(base, [](RasterQuad& q) { q.ox = 1e9f, q.oy = -1e9f; })},
        {"just past the right edge", turned(80, 32, 20, 10, 0)},
        {"a texture without pixels", with(base,
                                          [](RasterQuad& q) {
                                              static const uint32_t one = 0xFFFFFFFF;
                                              q.texture = {&one, 1, 0, 0};
                                          })},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rasterBounds(c.q, {0, 0, 64, 64}).w * rasterBounds(c.q, {0, 0, 64, 64}).h, 0) << c.what;
        // Handed an area anyway, it is left clear.
        std::vector<uint32_t> out(64 * 64, 0xDEADBEEF);
        rasterQuad(c.q, {0, 0, 64, 64}, out.data(), 64);
        EXPECT_EQ(std::count(out.begin(), out.end(), 0u), 64 * 64) << c.what;
    }
}

TEST(Raster, CoverageAddsUpToTheAreaAtAnyTurnAndEdgesAreSoft) {
    struct Case {
        float w, h, degrees;
    };
    for (Case c : {Case{37.3f, 21.7f, 0},
                   {37.3f, 21.7f, 3},
                   {37.3f, 21.7f, 30},
                   {37.3f, 21.7f, 45},
                   {37.3f, 21.7f, 135},
                   {37.3f, 21.7f, -181},
                   {40, 0.3f, 20},
                   {0.5f, 0.5f, 10}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " turned " << c.degrees);
        Canvas cv(64, 64);
        cv.draw(turned(31.7f, 32.2f, c.w, c.h, c.degrees));
        EXPECT_NEAR(cv.coverage(), c.w * c.h, 0.02 * c.w * c.h + 0.05);
        if (c.h < 5) continue;
        EXPECT_EQ(Canvas::alpha(cv.at(31, 32)), 255) << "the middle is covered";
        EXPECT_EQ(cv.at(2, 2), 0u) << "a corner far off is not";
        int soft = 0;
        for (uint32_t p : cv.px) soft += Canvas::alpha(p) > 20 && Canvas::alpha(p) < 235;
        EXPECT_GT(soft, 20) << "the edges fade across a pixel";
    }
}

TEST(Raster, AnyQuadIsClippedToTheSurfaceAndReadsOnlyItsPicture) {
    // A 3x2 picture: the huge quads below sample it only at its own texels
    // (the sanitizer build checks the reads).
    const uint32_t picture[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};
    for (float degrees : {0.0f, 1.0f, 30.0f, 90.0f}) {
        SCOPED_TRACE(degrees);
        RasterQuad q = turned(32, 32, 4e7f, 3e7f, degrees);
        q.texture = {picture, 3, 3, 2};
        q.sw = 3, q.sh = 2;
        Canvas cv(64, 64);
        cv.draw(q);
        RasterRect b = rasterBounds(q, {0, 0, 64, 64});
        EXPECT_EQ(b.w * b.h, 64 * 64) << "clipped to the surface";
        EXPECT_NEAR(cv.coverage(), 64 * 64, 0.5) << "all of it covered";
    }
    // Half off the left edge: the right half stays on.
    Canvas cv(64, 64);
    RasterQuad q = turned(0, 32, 40, 20, 0);
    cv.draw(q);
    EXPECT_NEAR(cv.coverage(), 20 * 20, 0.5);
    EXPECT_EQ(Canvas::alpha(cv.at(19, 32)), 255);
    EXPECT_EQ(cv.at(20, 32), 0u);
    // A clip inside the surface holds too.
    RasterRect b = rasterBounds(turned(32, 32, 60, 60, 20), {10, 12, 8, 9});
    EXPECT_TRUE(b.x == 10 && b.y == 12 && b.w == 8 && b.h == 9);
}

TEST(Raster, ATurnedPictureShowsItsOwnTexelsBilinearly) {
    // A gradient whose colour says where it was read: red across, green down.
    // Nearest texels would be up to half a texel off, a shifted copy far off.
    constexpr int tw = 120, th = 90;
    std::vector<uint32_t> picture(tw * th);
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x)
            picture[y * tw + x] = 0xFF000000u | static_cast<uint32_t>(x * 2) << 16 | static_cast<uint32_t>(y * 2) << 8;
    for (float degrees : {0.0f, 7.0f, -33.0f, 180.0f}) {
        SCOPED_TRACE(degrees);
        RasterQuad q = turned(100, 100, tw * 1.5f, th * 1.5f, degrees);
        q.texture = {picture.data(), tw, tw, th};
        q.sw = tw, q.sh = th;
        Canvas cv(200, 200);
        cv.draw(q);
        float c = std::cos(degrees * kPi / 180), s = std::sin(degrees * kPi / 180);
        int wrong = 0, checked = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                // The picture's point under this pixel's centre, in texels (y down).
                float dx = x + 0.5f - 100, dy = y + 0.5f - 100;
                float u = (dx * c + dy * s) / 1.5f + tw / 2.0f, v = -(-dx * s + dy * c) / 1.5f + th / 2.0f;
                if (u < 2 || v < 2 || u > tw - 2 || v > th - 2) continue;
                ++checked;
                uint32_t p = cv.at(x, y);
                float r = static_cast<float>((p >> 16) & 0xFF) / 2, g = static_cast<float>((p >> 8) & 0xFF) / 2;
                wrong +=
                    std::fabs(r - (u - 0.5f)) > 0.3f || std::fabs(g - (v - 0.5f)) > 0.3f || Canvas::alpha(p) != 255;
            }
        EXPECT_GT(checked, 15000);
        EXPECT_EQ(wrong, 0) << "each pixel the picture's colour at its point, between texels";
    }
}

TEST(Raster, RadialFillsCoverTheirShareOfTheTurn) {
    // A 40x40 square from (12, 12) to (52, 52), its centre at (32, 32).
    struct Case {
        float share;
        bool counterClockwise;
        int shownX, shownY, hiddenX, hiddenY;
    };
    for (Case c : {Case{0.25f, false, 44, 20, 20, 20},
                   {0.25f, true, 20, 20, 44, 20},
                   {0.5f, false, 44, 44, 20, 44},
                   {0.9f, true, 44, 44, 36, 14}}) {
        SCOPED_TRACE(testing::Message() << c.share << (c.counterClockwise ? " counter-clockwise" : ""));
        RasterQuad q = turned(32, 32, 40, 40, 0);
        q.uy = -q.uy, q.oy += 40;  // v upwards on the screen, as the painter's frames have it
        q.radial = c.share;
        q.counterClockwise = c.counterClockwise;
        Canvas cv(64, 64);
        cv.draw(q);
        EXPECT_NEAR(cv.coverage(), 1600 * c.share, 16);
        EXPECT_EQ(Canvas::alpha(cv.at(c.shownX, c.shownY)), 255);
        EXPECT_EQ(Canvas::alpha(cv.at(c.hiddenX, c.hiddenY)), 0);
    }
}

}  // namespace
}  // namespace yt
