// Small value types of the engine: vectors, colours, rotations.
// World units, angles in degrees at the edges, radians inside.
#pragma once

#include <cmath>

namespace yt {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
};

inline Vec3 mul(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Moves `from` towards `to` by at most `maxDistance`; lands exactly on `to`
// when it is within reach, so callers can test arrival with equality.
inline Vec3 moveTowards(Vec3 from, Vec3 to, float maxDistance) {
    Vec3 d = to - from;
    float dist = d.magnitude();
    if (dist <= maxDistance || dist == 0.0f) return to;
    return from + d * (maxDistance / dist);
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
};

// Rotation in four-component form. Built from Euler angles in degrees, applied
// about z first, then x, then y (the convention the scene files use).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    friend bool operator==(Quat, Quat) = default;

    static Quat axisAngle(Vec3 axis, float degrees) {
        float h = degrees * 0.5f * 3.14159265358979f / 180.0f;
        float s = std::sin(h);
        return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
    }
    static Quat euler(float xDeg, float yDeg, float zDeg) {
        return axisAngle({0, 1, 0}, yDeg) * axisAngle({1, 0, 0}, xDeg) * axisAngle({0, 0, 1}, zDeg);
    }
    static Quat euler(Vec3 deg) { return euler(deg.x, deg.y, deg.z); }

    friend Quat operator*(Quat a, Quat b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    Quat inverse() const { return {-x, -y, -z, w}; }
    Vec3 rotate(Vec3 v) const {
        Quat p{v.x, v.y, v.z, 0};
        Quat r = (*this) * p * inverse();
        return {r.x, r.y, r.z};
    }
    // Euler angles in degrees (0..360), inverse of euler().
    Vec3 eulerAngles() const {
        const float rad = 180.0f / 3.14159265358979f;
        float sinX = 2 * (w * x - y * z);
        sinX = sinX > 1 ? 1 : (sinX < -1 ? -1 : sinX);
        float ax = std::asin(sinX);
        float ay, az;
        if (std::fabs(sinX) < 0.9999f) {
            ay = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
            az = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
        } else {  // gimbal lock: fold z into y
            ay = std::atan2(2 * (x * z - w * y) * -1, 1 - 2 * (y * y + z * z));
            az = 0;
        }
        auto wrap = [](float d) {
            d = std::fmod(d, 360.0f);
            return d < 0 ? d + 360.0f : d;
        };
        return {wrap(ax * rad), wrap(ay * rad), wrap(az * rad)};
    }
    // Angle about z in degrees, as a 2D renderer wants it.
    float zDegrees() const { return eulerAngles().z; }
};

}  // namespace yt
