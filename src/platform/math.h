// Small value types shared by the game and the engine: vectors, rotations, colours, boxes.
//
// Equality of vectors is approximate on purpose: two vectors are equal when the squared length of their
// difference is below 9.9999994e-11 (1e-5 squared in 32-bit floats). Game rules depend on this exact
// threshold (a drag position at the origin counts as "no position"), so it is not a tolerance to tune.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

/// Squared-length threshold under which two vectors compare equal.
inline constexpr float kVectorEpsilonSq = 9.9999994e-11f;

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }

    /// Approximate equality (see the note at the top of this file).
    friend constexpr bool operator==(Vec2 a, Vec2 b) { return (a - b).SqrMagnitude() < kVectorEpsilonSq; }
    /// True when the vector equals (0, 0) under the approximate equality.
    constexpr bool IsZero() const { return *this == Vec2{}; }
};

/// Euclidean distance in 32-bit floats.
inline float Distance(Vec2 a, Vec2 b) {
    return (a - b).Magnitude();
}

struct Vec3 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.f) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vec3(Vec2 v) : x(v.x), y(v.y), z(0.f) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }

    friend constexpr bool operator==(Vec3 a, Vec3 b) { return (a - b).SqrMagnitude() < kVectorEpsilonSq; }
};

/// Moves `from` towards `to` by `t` of the way, with `t` clamped into [0, 1].
constexpr Vec3 Lerp(Vec3 from, Vec3 to, float t) {
    t = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t};
}

/// A rotation. The game only turns things about the axis normal to the screen, but interpolation between
/// rotations (the pencil's tilt) is defined on quaternions, so that is what a transform keeps.
struct Quaternion {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
    float w = 1.f;

    static Quaternion Identity() { return {}; }
    /// Rotation of `degrees` about the z axis (counter-clockwise seen from the camera).
    static Quaternion FromZDegrees(float degrees);
    /// The rotation's angle about z in degrees, in [0, 360).
    float ZDegrees() const;
};

/// Normalised linear interpolation, taking the shorter way round.
Quaternion Nlerp(Quaternion from, Quaternion to, float t);

/// A colour with straight (not premultiplied) alpha, each channel in [0, 1].
struct Color {
    float r = 1.f;
    float g = 1.f;
    float b = 1.f;
    float a = 1.f;

    friend constexpr bool operator==(const Color&, const Color&) = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

/// Axis-aligned box given by centre and size, as the level data describes regions.
struct Bounds {
    Vec3 center;
    Vec3 size;

    constexpr Vec3 Min() const { return center - size * 0.5f; }
    constexpr Vec3 Max() const { return center + size * 0.5f; }
};

/// Axis-aligned 2D rectangle from a minimum corner and a size (screen and UI space).
struct Rect {
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;

    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

constexpr float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v) {
    return Clamp(v, 0.f, 1.f);
}

/// The approximate float comparison the UI animations use to decide an effect has arrived.
bool Approximately(float a, float b);

}  // namespace engine
