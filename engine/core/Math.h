/*
 * Supplies the small value types for 2D work (vectors, colours, rectangles, affine transforms) and
 * scalar helpers. The types hold plain floats and their operations return new values, apart from
 * the compound assignments of Vec2. Angles are given in degrees and turned into radians just
 * before the trigonometry. Equality operators compare floats exactly, so computed scalars that may
 * differ by rounding need Mathf::Approximately.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float lengthSquared() const { return x * x + y * y; }
    // A vector too short to give a reliable direction becomes zero, which also avoids dividing by
    // zero.
    Vec2 normalized() const {
        float l = length();
        return l > 1e-9f ? Vec2{x / l, y / l} : Vec2{};
    }
    constexpr Vec2 scaled(Vec2 o) const { return {x * o.x, y * o.y}; }

    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    // Positive when b lies counter-clockwise from a: (1, 0) with (0, 1) gives 1, and swapping them
    // gives -1.
    static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).length(); }
    // t is not clamped, so values outside 0..1 extrapolate past a or b.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    // Rotates by degrees, counter-clockwise.
    static Vec2 Rotate(Vec2 v, float degrees) {
        float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
        return {v.x * c - v.y * s, v.x * s + v.y * c};
    }
    static constexpr Vec2 Perpendicular(Vec2 v) { return {-v.y, v.x}; }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y); }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

// Colour with components in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // "#rrggbb" or "#rrggbbaa"; returns fallback for anything else.
    static Color FromHex(const char* hex, Color fallback);
    // Falls back to the default colour, opaque white.
    static Color FromHex(const char* hex);
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    std::uint8_t r8() const { return to8(r); }
    std::uint8_t g8() const { return to8(g); }
    std::uint8_t b8() const { return to8(b); }
    std::uint8_t a8() const { return to8(a); }

private:
    // Clamping first keeps the result within a byte, and the added 0.5 rounds to nearest: 0.5
    // becomes 127.5 + 0.5 = 128, while 1 becomes 255.5 and truncates to 255.
    static std::uint8_t to8(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
};

// Axis-aligned rectangle: position is the lower-left corner (world) or top-left (screen), by use.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    // All four edges count as inside, so a point on the border shared by two rectangles is in
    // both.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr bool operator==(const Rect&) const = default;
};

// 2D affine transform: [a c tx; b d ty].
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scales first, then rotates, then translates. With s = (2, 1) and 90 degrees, (1, 0) becomes
    // (2, 0), then about (0, 2), and t is added last.
    static Affine2 TRS(Vec2 t, float degrees, Vec2 s) {
        float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The right-hand transform is applied first: (A * B).apply(p) equals A.apply(B.apply(p)), so a
    // parent goes on the left of its child.
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2 inverse() const {
        float det = a * d - b * c;
        // A nearly flat transform has no usable inverse and yields the identity, so callers get no
        // sign of failure.
        if (std::fabs(det) < 1e-12f) return {};
        float id = 1.0f / det;
        Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
        // The translation is undone through the inverted linear part, which must be ready first.
        // For scale 2 and tx = 4, r.a is 0.5 and r.tx is -2, so 6 maps back to 1.
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
};

namespace Mathf {
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works when a is above b: from 10 to 0, the value 2.5 gives 0.75.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
// floor, unlike fmod, wraps negative input upwards: Repeat(-1, 3) is -1 + 3 = 2.
inline float Repeat(float t, float length) { return length > 0 ? t - std::floor(t / length) * length : 0.0f; }
// Folds a cycle of twice the length into a rise and a fall: for length 3, t = 2 gives 2 and t = 5
// gives 1.
inline float PingPong(float t, float length) {
    float r = Repeat(t, length * 2);
    return length - std::fabs(r - length);
}
inline float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself within the last step prevents overshoot and lands on it exactly.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Gives the shortest signed turn, above -180 and up to 180: from 350 to 10 is 20, and from 10 to
// 350 wraps to 340, then becomes -20.
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}
inline bool Approximately(float a, float b) {
    // The tolerance is 1e-6 for magnitudes up to 1 and grows with the larger value beyond that, to
    // about 0.001 at 1000.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
}  // namespace Mathf

}  // namespace Engine
