#include "engine/backends/sdl/edge_smoothing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/backends/sdl/sprite_mesh.h"

namespace engine {

namespace {

// How far a chord of a circle may lie inside it, in pixels.
constexpr float kChordTolerancePx = 0.12f;
constexpr int kMaxPiecesPerSegment = 64;
// A miter longer than this many band widths (a spike) is cut short.
constexpr float kMaxMiter = 2.f;

Vec2 Unit(Vec2 v) {
    const float len = v.Magnitude();
    return len > 0.f ? v * (1.f / len) : Vec2{};
}

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// The points without repeats (a repeat has no direction).
std::vector<Vec2> Distinct(const std::vector<Vec2>& points, bool closed) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (Vec2 p : points) {
        if (out.empty() || !(p == out.back())) out.push_back(p);
    }
    if (closed && out.size() > 1 && out.front() == out.back()) out.pop_back();
    return out;
}

bool PointInRing(const std::vector<Vec2>& ring, Vec2 p) {
    bool inside = false;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const Vec2 a = ring[i], b = ring[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

}  // namespace

std::vector<Vec2> SmoothPath(const std::vector<Vec2>& input, bool closed, float step) {
    const std::vector<Vec2> p = Distinct(input, closed);
    const size_t n = p.size();
    if (n < 3 || step <= 0.f) return p;
    const float minCos = std::cos(kSmoothTurnDegrees * std::numbers::pi_v<float> / 180.f);
    const auto at = [&](size_t i) { return p[i % n]; };
    // A point on a curve: inside the path, turning gently.
    std::vector<char> smooth(n, 0);
    for (size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) {
        const Vec2 in = Unit(p[i] - at(i + n - 1));
        const Vec2 out = Unit(at(i + 1) - p[i]);
        smooth[i] = Dot(in, out) >= minCos ? 1 : 0;
    }
    const size_t segments = closed ? n : n - 1;
    std::vector<Vec2> out;
    out.reserve(n * 2);
    for (size_t i = 0; i < segments; ++i) {
        const Vec2 a = p[i];
        const Vec2 b = at(i + 1);
        out.push_back(a);
        const bool sa = smooth[i] != 0;
        const bool sb = smooth[(i + 1) % n] != 0;
        if (!sa && !sb) continue;
        const Vec2 chord = b - a;
        const float len = chord.Magnitude();
        const int pieces = std::clamp(static_cast<int>(std::ceil(len / step)), 1, kMaxPiecesPerSegment);
        if (pieces < 2) continue;
        // Hermite through a and b; at a point on a curve the tangent follows its neighbours, at a corner
        // the chord. Tangents as long as the chord keep the curve close to it.
        const Vec2 ta = (sa ? Unit(b - at(i + n - 1)) : Unit(chord)) * len;
        const Vec2 tb = (sb ? Unit(at(i + 2) - a) : Unit(chord)) * len;
        for (int k = 1; k < pieces; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(pieces);
            const float t2 = t * t, t3 = t2 * t;
            const float h00 = 2.f * t3 - 3.f * t2 + 1.f, h10 = t3 - 2.f * t2 + t;
            const float h01 = -2.f * t3 + 3.f * t2, h11 = t3 - t2;
            out.push_back(a * h00 + ta * h10 + b * h01 + tb * h11);
        }
    }
    if (!closed) out.push_back(p[n - 1]);
    return out;
}

int CircleSegments(float radius, float pixelsPerUnit, int fallback) {
    if (pixelsPerUnit <= 0.f) return fallback;
    const float r = std::fabs(radius) * pixelsPerUnit;
    if (r <= kChordTolerancePx * 2.f) return 12;
    const double half = std::acos(1.0 - static_cast<double>(kChordTolerancePx) / static_cast<double>(r));
    const int n = static_cast<int>(std::ceil(std::numbers::pi / half));
    return std::clamp((n + 3) / 4 * 4, 12, 512);
}

bool FilledOnLeft(const std::vector<std::vector<Vec2>>& paths, size_t index) {
    const std::vector<Vec2>& ring = paths[index];
    double area = 0.0;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        area += static_cast<double>(Cross(ring[j], ring[i]));
    int depth = 0;
    for (size_t k = 0; k < paths.size(); ++k) {
        if (k != index && paths[k].size() >= 3 && PointInRing(paths[k], ring.front())) ++depth;
    }
    return (area > 0.0) == (depth % 2 == 0);
}

void AppendFadingQuad(Vec2 a0, Vec2 b0, Vec2 a1, Vec2 b1, Color color, SpriteMesh& out) {
    const Color clear = color.WithAlpha(0.f);
    out.positions.insert(out.positions.end(), {a0, b0, b1, a0, b1, a1});
    out.colors.insert(out.colors.end(), {color, color, clear, color, clear, clear});
}

void AppendFillFringe(const std::vector<Vec2>& input, bool filledOnLeft, Color color, float width,
                      SpriteMesh& out) {
    const std::vector<Vec2> ring = Distinct(input, true);
    const size_t n = ring.size();
    if (n < 3 || width <= 0.f) return;
    // Outward: to the right of edges with the fill on their left.
    const float side = filledOnLeft ? -1.f : 1.f;
    const auto normal = [&](size_t i) {
        const Vec2 d = Unit(ring[(i + 1) % n] - ring[i]);
        return Vec2{-d.y * side, d.x * side};
    };
    std::vector<Vec2> outer(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 before = normal((i + n - 1) % n);
        const Vec2 after = normal(i);
        // The miter: as far out along the bisector as keeps both edges' bands `width` wide.
        const float k = 1.f + Dot(before, after);
        Vec2 miter = k > 1e-3f ? (before + after) * (1.f / k) : after;
        const float len = miter.Magnitude();
        if (len > kMaxMiter) miter = miter * (kMaxMiter / len);
        outer[i] = ring[i] + miter * width;
    }
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        AppendFadingQuad(ring[i], ring[j], outer[i], outer[j], color, out);
    }
}

}  // namespace engine
