/*
 * Supplies vector and colour arithmetic on plain values, plus angle helpers that work in degrees.
 * The compound vector assignments reuse the binary operators, and deltaAngle reduces a difference
 * through wrapAngle. Nothing here keeps state.
 */
#pragma once
// Small value types shared by every module: 2D vectors, colours, angles.
#include <algorithm>
#include <cmath>

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    Vec2& operator*=(float s) { return *this = *this * s; }
    // Compares components exactly, without a tolerance.
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrLength() const { return x * x + y * y; }
    // Vectors no longer than 1e-6 give the zero vector, which avoids dividing by a vanishing
    // length.
    Vec2 normalized() const {
        float l = length();
        return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
    }
    static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
    // t is not clamped, so values outside 0 to 1 extrapolate beyond a or b.
    static constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static constexpr Vec2 scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
};

inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Color {
    // A default colour is opaque white.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

namespace mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float DEG2RAD = PI / 180.f;
inline constexpr float RAD2DEG = 180.f / PI;

inline constexpr float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline constexpr float lerp(float a, float b, float t) { return a + (b - a) * t; }
// Angle in (-180, 180] equivalent to a.
inline float wrapAngle(float a) {
    // fmod keeps the sign of a, leaving a value strictly between -360 and 360, so one correction
    // by 360 is enough: 270 becomes -90.
    a = std::fmod(a, 360.f);
    if (a > 180.f) a -= 360.f;
    // Using <= sends -180 to 180, so a half turn has one form. deltaAngle from 350 to 10 starts at
    // -340 and becomes 20.
    if (a <= -180.f) a += 360.f;
    return a;
}
// The shortest signed turn from `from` to `to`, in degrees.
inline float deltaAngle(float from, float to) { return wrapAngle(to - from); }
// Positive degrees turn the x axis towards the y axis: (1, 0) by 90 gives about (0, 1).
inline Vec2 rotate(Vec2 v, float degrees) {
    float r = degrees * DEG2RAD, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace mathf
