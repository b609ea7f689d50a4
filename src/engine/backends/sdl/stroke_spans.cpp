#include "engine/backends/sdl/stroke_spans.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The interval of x where the row whose centre is at `y` meets the disc of radius r about c; false when
// it misses.
bool DiscSection(Vec2 c, float r, float y, float& x0, float& x1) {
    const float dy = y - c.y;
    const float h = r * r - dy * dy;
    if (h < 0.f) return false;
    const float dx = std::sqrt(h);
    x0 = c.x - dx;
    x1 = c.x + dx;
    return true;
}

}  // namespace

void StrokeSpans::AddCapsule(Vec2 a, float ra, Vec2 b, float rb, bool startDisc, uint32_t segment, int width,
                             int height) {
    // The disc at a is the end disc of the segment before, but for the first one.
    const float band = 0.5f * (ra + rb);
    const float startReach = startDisc ? ra : std::min(ra, band);
    const float top = std::min({a.y - startReach, b.y - rb, b.y - band});
    const float bottom = std::max({a.y + startReach, b.y + rb, b.y + band});
    // Rows whose centre (row + 0.5) lies in [top, bottom].
    const int first = std::max(0, static_cast<int>(std::ceil(top - 0.5f)));
    const int last = std::min(height - 1, static_cast<int>(std::floor(bottom - 0.5f)));
    const Vec2 ab = b - a;
    const float length = ab.Magnitude();
    const Vec2 d = length > 0.f ? ab * (1.f / length) : Vec2{1.f, 0.f};
    // The band between the ends (along the segment in [0, length], across it within `band`) meets a row
    // in an interval whose ends move linearly with the row; the slopes are worked out once.
    const bool alongVaries = d.x != 0.f;
    const bool acrossVaries = d.y != 0.f;
    const float alongSlope = alongVaries ? -d.y / d.x : 0.f;
    const float alongWidth = alongVaries ? length / d.x : 0.f;
    const float acrossSlope = acrossVaries ? d.x / d.y : 0.f;
    const float acrossHalf = acrossVaries ? std::fabs(band / d.y) : 0.f;
    for (int row = first; row <= last; ++row) {
        const float y = static_cast<float>(row) + 0.5f;
        const float dy = y - a.y;
        float lo = INFINITY;
        float hi = -INFINITY;
        float s0 = 0.f;
        float s1 = 0.f;
        if (startDisc && DiscSection(a, ra, y, s0, s1)) {
            lo = s0;
            hi = s1;
        }
        if (DiscSection(b, rb, y, s0, s1)) {
            lo = std::min(lo, s0);
            hi = std::max(hi, s1);
        }
        if (length > 0.f) {
            float bandLo = -INFINITY;
            float bandHi = INFINITY;
            if (alongVaries) {
                const float x0 = a.x + dy * alongSlope;
                const float x1 = x0 + alongWidth;
                bandLo = std::min(x0, x1);
                bandHi = std::max(x0, x1);
            } else if (dy * d.y < 0.f || dy * d.y > length) {
                bandLo = INFINITY;  // a vertical segment: rows beyond its ends miss the band
            }
            if (acrossVaries) {
                const float mid = a.x + dy * acrossSlope;
                bandLo = std::max(bandLo, mid - acrossHalf);
                bandHi = std::min(bandHi, mid + acrossHalf);
            } else if (std::fabs(dy) > band) {
                bandLo = INFINITY;  // a horizontal segment: rows farther than the band miss it
            }
            if (bandLo <= bandHi) {
                lo = std::min(lo, bandLo);
                hi = std::max(hi, bandHi);
            }
        }
        if (!(lo <= hi)) continue;
        // Pixels whose centre (x + 0.5) lies in [lo, hi].
        const int x0 = std::max(0, static_cast<int>(std::ceil(lo - 0.5f)));
        const int x1 = std::min(width, static_cast<int>(std::floor(hi - 0.5f)) + 1);
        if (x0 < x1) pieces_.push_back({row, x0, x1, segment});
    }
}

void StrokeSpans::Cut(std::span<const Point> points, int width, int height) {
    pieces_.clear();
    rowStart_.assign(static_cast<size_t>(std::max(height, 0)) + 1, 0);
    if (width <= 0 || height <= 0 || points.empty()) return;
    if (points.size() == 1) {
        AddCapsule(points[0].p, points[0].half, points[0].p, points[0].half, true, 0, width, height);
    } else {
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            AddCapsule(points[i].p, points[i].half, points[i + 1].p, points[i + 1].half, i == 0,
                       static_cast<uint32_t>(i), width, height);
        }
    }
    // Counting sort by row; stable, so each row keeps the segments' order.
    for (const Piece& piece : pieces_) ++rowStart_[static_cast<size_t>(piece.y) + 1];
    for (size_t y = 1; y < rowStart_.size(); ++y) rowStart_[y] += rowStart_[y - 1];
    byRow_.resize(pieces_.size());
    std::vector<uint32_t>& next = owner_;  // borrowed as the rows' fill positions until Build needs it
    next.assign(rowStart_.begin(), rowStart_.end() - 1);
    for (const Piece& piece : pieces_) byRow_[next[static_cast<size_t>(piece.y)]++] = piece;
}

}  // namespace engine
