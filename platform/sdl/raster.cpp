#include "platform/sdl/raster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace yt {

namespace {
constexpr double kTurn = 6.283185307179586;

double determinant(const RasterQuad& q) { return static_cast<double>(q.rx) * q.uy - static_cast<double>(q.ux) * q.ry; }

bool drawable(const RasterQuad& q) {
    for (float v : {q.ox, q.oy, q.rx, q.ry, q.ux, q.uy, q.u0, q.v0, q.u1, q.v1, q.sx, q.sy, q.sw, q.sh, q.radial})
        if (!std::isfinite(v)) return false;
    if (q.texture.pixels && (q.texture.w <= 0 || q.texture.h <= 0 || q.texture.pitch < q.texture.w)) return false;
    return q.a > 0 && q.u1 > q.u0 && q.v1 > q.v0 && q.radial > 0 && std::fabs(determinant(q)) > 1e-6;
}

// How much of a pixel whose centre lies `t` pixels past an edge, across a
// band `w` pixels wide, lies within the band: min(t + 0.5, w) - max(t - 0.5, 0)
// taken apart, so that a band millions of pixels wide loses no precision.
float overlap(double t, double w) {
    return static_cast<float>(std::clamp(std::min({1.0, t + 0.5, w - t + 0.5, w}), 0.0, 1.0));
}

// Narrows [from, to) to the pixels x whose centre gives a + b * (x + 0.5) in (lo, hi).
void narrow(double a, double b, double lo, double hi, double& from, double& to) {
    if (std::fabs(b) < 1e-12) {
        if (a <= lo || a >= hi) to = from;
        return;
    }
    double x0 = (lo - a) / b - 0.5, x1 = (hi - a) / b - 0.5;
    if (x0 > x1) std::swap(x0, x1);
    from = std::max(from, std::floor(x0));
    to = std::min(to, std::ceil(x1) + 1);
}

// Where a texel coordinate falls between two texels: the first, the next
// and the share of the next in 1/256ths. Past the edges the edge texels
// repeat, as a GPU's clamp does.
struct Tap {
    int i0 = 0, i1 = 0;
    uint32_t f = 0;
};
inline Tap tap(float t, int size) {
    t = std::clamp(t, 0.0f, static_cast<float>(size - 1));
    Tap out;
    out.i0 = static_cast<int>(t);
    out.i1 = std::min(out.i0 + 1, size - 1);
    out.f = static_cast<uint32_t>((t - static_cast<float>(out.i0)) * 256);
    return out;
}

// Two rows of a picture and two columns of them, mixed bilinearly with the
// colours weighted by their alpha; alpha 0 to 1 and colours 0 to 255 out.
// False where all four texels are clear.
inline bool mix(const uint32_t* row0, const uint32_t* row1, Tap x, uint32_t fy, float& a, float& r, float& g,
                float& b) {
    uint32_t p[4] = {row0[x.i0], row0[x.i1], row1[x.i0], row1[x.i1]};
    if (((p[0] | p[1] | p[2] | p[3]) >> 24) == 0) return false;
    uint32_t fx = x.f;
    uint32_t w[4] = {(256 - fx) * (256 - fy), fx * (256 - fy), (256 - fx) * fy, fx * fy};  // in 1/65536ths
    if (((p[0] & p[1] & p[2] & p[3]) >> 24) == 255) {
        uint32_t sr = 0, sg = 0, sb = 0;
        for (int k = 0; k < 4; ++k) {
            sr += ((p[k] >> 16) & 0xFF) * w[k];
            sg += ((p[k] >> 8) & 0xFF) * w[k];
            sb += (p[k] & 0xFF) * w[k];
        }
        constexpr float kOne = 1.0f / 65536;
        a = 1, r = static_cast<float>(sr) * kOne, g = static_cast<float>(sg) * kOne, b = static_cast<float>(sb) * kOne;
        return true;
    }
    uint32_t sa = 0;
    uint64_t sr = 0, sg = 0, sb = 0;
    for (int k = 0; k < 4; ++k) {
        uint64_t pa = (p[k] >> 24) * w[k];
        sa += static_cast<uint32_t>(pa);
        sr += ((p[k] >> 16) & 0xFF) * pa;
        sg += ((p[k] >> 8) & 0xFF) * pa;
        sb += (p[k] & 0xFF) * pa;
    }
    if (sa == 0) return false;
    float inv = 1.0f / static_cast<float>(sa);
    a = static_cast<float>(sa) * (1.0f / (255.0f * 65536));
    r = static_cast<float>(sr) * inv, g = static_cast<float>(sg) * inv, b = static_cast<float>(sb) * inv;
    return true;
}

// The picture at (tx, ty) in texels.
inline bool sample(const RasterPixels& t, float tx, float ty, float& a, float& r, float& g, float& b) {
    Tap x = tap(tx, t.w), y = tap(ty, t.h);
    return mix(t.pixels + static_cast<ptrdiff_t>(y.i0) * t.pitch, t.pixels + static_cast<ptrdiff_t>(y.i1) * t.pitch, x,
               y.f, a, r, g, b);
}

uint32_t byte(float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }
}  // namespace

RasterRect rasterBounds(const RasterQuad& q, RasterRect clip) {
    if (!drawable(q)) return {};
    double x0 = HUGE_VAL, x1 = -HUGE_VAL, y0 = HUGE_VAL, y1 = -HUGE_VAL;
    for (float u : {q.u0, q.u1})
        for (float v : {q.v0, q.v1}) {
            double x = static_cast<double>(q.ox) + static_cast<double>(u) * q.rx + static_cast<double>(v) * q.ux;
            double y = static_cast<double>(q.oy) + static_cast<double>(u) * q.ry + static_cast<double>(v) * q.uy;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    x0 = std::max(std::floor(x0), static_cast<double>(clip.x));
    y0 = std::max(std::floor(y0), static_cast<double>(clip.y));
    x1 = std::min(std::ceil(x1), static_cast<double>(clip.x) + clip.w);
    y1 = std::min(std::ceil(y1), static_cast<double>(clip.y) + clip.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

void rasterQuad(const RasterQuad& q, RasterRect area, uint32_t* out, int pitch) {
    for (int j = 0; j < area.h; ++j) std::fill_n(out + static_cast<ptrdiff_t>(j) * pitch, area.w, 0u);
    if (!drawable(q)) return;
    // u and v of a screen point, each linear in x and y.
    double det = determinant(q);
    double uX = q.uy / det, uY = -q.ux / det, vX = -q.ry / det, vY = q.rx / det;
    // Pixels across a unit of u (between the edges along `up`), and of v.
    double ku = std::fabs(det) / std::hypot(q.ux, q.uy), kv = std::fabs(det) / std::hypot(q.rx, q.ry);
    double wu = (double{q.u1} - q.u0) * ku, wv = (double{q.v1} - q.v0) * kv;

    // The radial fill's two edges: rays from the centre, up and at its end.
    bool radial = q.radial < 1;
    double end = std::min(1.0f, q.radial) * kTurn, mirror = q.counterClockwise ? -1 : 1;
    double cx = q.ox + 0.5 * (q.rx + q.ux), cy = q.oy + 0.5 * (q.ry + q.uy);
    double rays[2][2] = {
        {q.ux, q.uy},
        {mirror * std::sin(end) * q.rx + std::cos(end) * q.ux, mirror * std::sin(end) * q.ry + std::cos(end) * q.uy}};

    // The pixel of a colour (alpha 0 to 1, colours 0 to 255) under the tint, covering `cover` of it.
    float tintA = q.a / 255.0f, tintR = q.r / 255.0f, tintG = q.g / 255.0f, tintB = q.b / 255.0f;
    auto pixel = [&](float a, float r, float g, float b, float cover) {
        return byte(a * tintA * cover * 255) << 24 | byte(r * tintR) << 16 | byte(g * tintG) << 8 | byte(b * tintB);
    };
    const RasterPixels& t = q.texture;

    if (q.ry == 0 && q.ux == 0 && !radial) {
        // Not turned: u follows x alone and v follows y alone, so each
        // column's share and texels are worked out once.
        std::vector<float> cover(static_cast<size_t>(area.w));
        std::vector<Tap> columns(static_cast<size_t>(area.w));
        for (int i = 0; i < area.w; ++i) {
            double u = (area.x + i + 0.5 - q.ox) * uX;
            cover[static_cast<size_t>(i)] = overlap((u - q.u0) * ku, wu);
            if (t.pixels) columns[static_cast<size_t>(i)] = tap(static_cast<float>(q.sx + u * q.sw - 0.5), t.w);
        }
        for (int j = 0; j < area.h; ++j) {
            double v = (area.y + j + 0.5 - q.oy) * vY;
            float coverV = overlap((v - q.v0) * kv, wv);
            if (coverV <= 0) continue;
            Tap y = t.pixels ? tap(static_cast<float>(q.sy + (1 - v) * q.sh - 0.5), t.h) : Tap{};
            const uint32_t* row0 = t.pixels + static_cast<ptrdiff_t>(y.i0) * t.pitch;
            const uint32_t* row1 = t.pixels + static_cast<ptrdiff_t>(y.i1) * t.pitch;
            uint32_t* row = out + static_cast<ptrdiff_t>(j) * pitch;
            for (int i = 0; i < area.w; ++i) {
                float c = cover[static_cast<size_t>(i)] * coverV, a = 1, r = 255, g = 255, b = 255;
                if (c <= 0 || (t.pixels && !mix(row0, row1, columns[static_cast<size_t>(i)], y.f, a, r, g, b)))
                    continue;
                row[i] = pixel(a, r, g, b, c);
            }
        }
        return;
    }

    for (int j = 0; j < area.h; ++j) {
        double py = area.y + j + 0.5 - q.oy;
        // At pixel column x: u = ua + uX * (x + 0.5), v likewise.
        double ua = uY * py - uX * q.ox, va = vY * py - vX * q.ox;
        double from = area.x, to = static_cast<double>(area.x) + area.w;
        narrow(ua, uX, q.u0 - 1 / ku, q.u1 + 1 / ku, from, to);
        narrow(va, vX, q.v0 - 1 / kv, q.v1 + 1 / kv, from, to);
        if (!(from < to)) continue;  // and so both lie within the area
        uint32_t* row = out + static_cast<ptrdiff_t>(j) * pitch - area.x;
        for (int x = static_cast<int>(from); x < static_cast<int>(to); ++x) {
            double px = x + 0.5;
            double u = ua + uX * px, v = va + vX * px;
            float cover = overlap((u - q.u0) * ku, wu) * overlap((v - q.v0) * kv, wv);
            if (cover <= 0) continue;
            if (radial) {
                double ex = px - cx, ey = area.y + j + 0.5 - cy;
                double angle = std::atan2(mirror * (u - 0.5), v - 0.5);
                if (angle < 0) angle += kTurn;
                double d = HUGE_VAL;  // pixels to the nearer edge
                for (const auto& ray : rays) {
                    double along = ray[0] * ex + ray[1] * ey, len = std::hypot(ray[0], ray[1]);
                    d = std::min(d, along > 0 ? std::fabs(ray[0] * ey - ray[1] * ex) / len : std::hypot(ex, ey));
                }
                cover *= static_cast<float>(angle <= end ? std::min(1.0, 0.5 + d) : std::max(0.0, 0.5 - d));
                if (cover <= 0) continue;
            }
            float a = 1, r = 255, g = 255, b = 255;
            if (t.pixels && !sample(t, static_cast<float>(q.sx + u * q.sw - 0.5),
                                    static_cast<float>(q.sy + (1 - v) * q.sh - 0.5), a, r, g, b))
                continue;
            row[x] = pixel(a, r, g, b, cover);
        }
    }
}

}  // namespace yt
