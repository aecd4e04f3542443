/*
 * Computes the easing curves and finds them by name. Each function hands its formula to curve(),
 * which settles the ends and the values outside 0 to 1, so a formula only has to be right strictly
 * between them. The functions share no changing state; byName() searches the table that all()
 * builds on first use.
 */
#include "platform/easing.h"

#include <cmath>

namespace yt::easing {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;  // how far back curves overshoot (about 10 %)

// The ends are exact whatever the formula gives there in floating point.
template <class F>
float curve(float t, F f) {
    // Written as a negation because comparisons with NaN are false: t < 0 would let it through.
    if (!(t > 0)) return 0;  // also NaN
    if (t >= 1) return 1;
    return f(t);
}
}  // namespace

float linear(float t) {
    return curve(t, [](float u) { return u; });
}

// A damped swing about the end: the (1 - t) factor brings it to rest exactly at 1.
float spring(float t) {
    // The cosine makes one and a half turns. At u = 1/3 it is -1, which puts the curve at about
    // 1.13.
    return curve(t, [](float u) { return 1 - (1 - u) * std::exp(-5 * u) * std::cos(3 * kPi * u); });
}

float inQuad(float t) {
    return curve(t, [](float u) { return u * u; });
}
float outQuad(float t) {
    return curve(t, [](float u) { return 1 - (1 - u) * (1 - u); });
}
float inOutQuad(float t) {
    // Both halves give 0.5 at u = 0.5, so the curve has no jump there.
    return curve(t, [](float u) { return u < 0.5f ? 2 * u * u : 1 - std::pow(-2 * u + 2, 2.0f) / 2; });
}

float inCubic(float t) {
    return curve(t, [](float u) { return u * u * u; });
}
float outCubic(float t) {
    return curve(t, [](float u) { return 1 - std::pow(1 - u, 3.0f); });
}
float inOutCubic(float t) {
    return curve(t, [](float u) { return u < 0.5f ? 4 * u * u * u : 1 - std::pow(-2 * u + 2, 3.0f) / 2; });
}

float inBack(float t) {
    return curve(t, [](float u) { return (kBack + 1) * u * u * u - kBack * u * u; });
}
float outBack(float t) {
    return curve(t, [](float u) {
        float v = u - 1;
        // v runs from -1 to 0. The peak, about 1.1, comes near u = 0.58.
        return 1 + (kBack + 1) * v * v * v + kBack * v * v;
    });
}
float inOutBack(float t) {
    return curve(t, [](float u) {
        const float c = kBack * 1.525f;
        if (u < 0.5f) return (std::pow(2 * u, 2.0f) * ((c + 1) * 2 * u - c)) / 2;
        return (std::pow(2 * u - 2, 2.0f) * ((c + 1) * (u * 2 - 2) + c) + 2) / 2;
    });
}

float inElastic(float t) {
    // At u = 0 this formula gives about -0.0005, not 0; curve() supplies the exact start.
    return curve(t, [](float u) { return -std::pow(2.0f, 10 * u - 10) * std::sin((u * 10 - 10.75f) * (2 * kPi / 3)); });
}
float outElastic(float t) {
    return curve(t, [](float u) { return std::pow(2.0f, -10 * u) * std::sin((u * 10 - 0.75f) * (2 * kPi / 3)) + 1; });
}
float inOutElastic(float t) {
    return curve(t, [](float u) {
        const float w = 2 * kPi / 4.5f;
        if (u < 0.5f) return -(std::pow(2.0f, 20 * u - 10) * std::sin((20 * u - 11.125f) * w)) / 2;
        return (std::pow(2.0f, -20 * u + 10) * std::sin((20 * u - 11.125f) * w)) / 2 + 1;
    });
}

float outBounce(float t) {
    return curve(t, [](float u) {
        // n equals d squared, so the first arc reaches 1 exactly at u = 1 / d. Each later arc is
        // the same parabola moved to its own low point, 0.75, 0.9375 and 0.984375, and touches 1
        // at both ends.
        const float n = 7.5625f, d = 2.75f;
        if (u < 1 / d) return n * u * u;
        if (u < 2 / d) {
            u -= 1.5f / d;
            return n * u * u + 0.75f;
        }
        if (u < 2.5f / d) {
            u -= 2.25f / d;
            return n * u * u + 0.9375f;
        }
        u -= 2.625f / d;
        return n * u * u + 0.984375f;
    });
}
float inBounce(float t) {
    // The bounce played backwards and upside down; the in-out form below joins a half-size copy of
    // each at 0.5.
    return curve(t, [](float u) { return 1 - outBounce(1 - u); });
}
float inOutBounce(float t) {
    return curve(t, [](float u) { return u < 0.5f ? (1 - outBounce(1 - 2 * u)) / 2 : (1 + outBounce(2 * u - 1)) / 2; });
}

const std::vector<std::pair<const char*, Curve>>& all() {
    static const std::vector<std::pair<const char*, Curve>> curves = {
        {"linear", linear},
        {"spring", spring},
        {"ease-in-quad", inQuad},
        {"ease-out-quad", outQuad},
        {"ease-in-out-quad", inOutQuad},
        {"ease-in-cubic", inCubic},
        {"ease-out-cubic", outCubic},
        {"ease-in-out-cubic", inOutCubic},
        {"ease-in-back", inBack},
        {"ease-out-back", outBack},
        {"ease-in-out-back", inOutBack},
        {"ease-in-elastic", inElastic},
        {"ease-out-elastic", outElastic},
        {"ease-in-out-elastic", inOutElastic},
        {"ease-in-bounce", inBounce},
        {"ease-out-bounce", outBounce},
        {"ease-in-out-bounce", inOutBounce},
    };
    return curves;
}

Curve byName(std::string_view name) {
    // The match is exact and case-sensitive, so "ease-in" without a family finds nothing.
    for (const auto& [n, c] : all())
        if (name == n) return c;
    return nullptr;
}

}  // namespace yt::easing
