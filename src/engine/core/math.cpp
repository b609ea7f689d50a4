#include "platform/math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/frame_loop.h"

namespace engine {

Quaternion Quaternion::FromZDegrees(float degrees) {
    const double half = static_cast<double>(degrees) * std::numbers::pi / 360.0;
    return {0.f, 0.f, static_cast<float>(std::sin(half)), static_cast<float>(std::cos(half))};
}

float Quaternion::ZDegrees() const {
    // Angle about z of the rotation's effect on the x axis, which is exact for rotations about z only.
    const double siny = 2.0 * (static_cast<double>(w) * static_cast<double>(z) +
                               static_cast<double>(x) * static_cast<double>(y));
    const double cosy = 1.0 - 2.0 * (static_cast<double>(y) * static_cast<double>(y) +
                                     static_cast<double>(z) * static_cast<double>(z));
    double deg = std::atan2(siny, cosy) * 180.0 / std::numbers::pi;
    if (deg < 0.0) deg += 360.0;
    if (deg >= 360.0) deg -= 360.0;
    return static_cast<float>(deg);
}

Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    const float sign = dot < 0.f ? -1.f : 1.f;  // the shorter way round
    Quaternion q{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
                 a.w + (b.w * sign - a.w) * t};
    const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (len <= 0.f) return Quaternion::Identity();
    return {q.x / len, q.y / len, q.z / len, q.w / len};
}

bool Approximately(float a, float b) {
    // Relative tolerance with a floor near zero, so that 0 and 1 (the clamped ends) compare exactly enough.
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(1e-6f * scale, 8.f * 1.401298e-45f);
}

Nanos SecondsToNanos(double seconds) {
    return static_cast<Nanos>(std::llround(seconds * 1e9));
}

}  // namespace engine
