// A thick line as runs of pixels: the pixels whose centres lie within each point's half width of a
// polyline (round caps, round joins), each pixel once, owned by the newest segment that covers it.
//
// Why runs rather than triangles: SDL's software renderer walks the bounding box of every triangle, and
// a stroke of short diagonal segments is thousands of thin ones (about 5 ms a frame for 600 points at
// 720x1280); one-row rectangles of one colour it fills at memory speed. Each segment is a capsule (the
// points within a radius of it), whose section with a pixel row is one interval; the capsules are
// painted into a row of owners, newest last, and the row is read back as runs.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math.h"

namespace engine {

class StrokeSpans {
public:
    struct Point {
        Vec2 p;      // pixels, y down (rows from the top)
        float half;  // half the width, pixels
    };
    /// Pixels [x0, x1) of row y, owned by segment `segment` (from points[segment] to points[segment + 1];
    /// a single point is segment 0).
    struct Span {
        int y;
        int x0;
        int x1;
        uint32_t segment;
    };

    /// The runs of the stroke through `points`, clipped to a target of width x height pixels, row by row
    /// from the top, left to right within a row. Runs of one row that touch and belong to segments
    /// `sameLook` calls alike come out as one.
    template <class SameLook>
    std::span<const Span> Build(std::span<const Point> points, int width, int height, SameLook sameLook);

private:
    struct Piece {
        int y;
        int x0;
        int x1;
        uint32_t segment;
    };
    void Cut(std::span<const Point> points, int width, int height);
    void AddCapsule(Vec2 a, float ra, Vec2 b, float rb, bool startDisc, uint32_t segment, int width,
                    int height);

    std::vector<Piece> pieces_;
    std::vector<Piece> byRow_;
    std::vector<uint32_t> rowStart_;
    std::vector<uint32_t> owner_;
    std::vector<Span> spans_;
};

/// A trail's points thinned out before they become runs: every segment costs a capsule's worth of rows,
/// so a point goes when it lies within a pixel of the line from the last kept point to a later one, no
/// farther than four widths on. A finger's many points along a run come down to a few, while turns and
/// corners stay. Feed the points in order with Add, then Finish; `Vertex` has a screen point `p` and a
/// half width `half` in pixels. `pending` holds the points after the last kept one, while they may go.
template <class Vertex>
void AddThinned(const Vertex& v, std::vector<Vertex>& ribbon, std::vector<Vertex>& pending) {
    constexpr float kTolerance = 1.f;  // pixels
    const auto within = [&](Vec2 a, Vec2 b) {
        const Vec2 ab = b - a;
        const float len2 = ab.SqrMagnitude();
        for (const Vertex& q : pending) {
            const Vec2 aq = q.p - a;
            const float t = len2 > 0.f ? Clamp01((aq.x * ab.x + aq.y * ab.y) / len2) : 0.f;
            if ((q.p - (a + ab * t)).SqrMagnitude() > kTolerance * kTolerance) return false;
        }
        return true;
    };
    if (ribbon.empty()) {
        ribbon.push_back(v);
        return;
    }
    const Vec2 from = ribbon.back().p;
    const float reach = std::max(8.f * v.half, 4.f);
    if ((v.p - from).SqrMagnitude() > reach * reach || !within(from, v.p)) {
        if (!pending.empty()) ribbon.push_back(pending.back());
        pending.clear();
    }
    pending.push_back(v);
}
template <class Vertex>
void FinishThinned(std::vector<Vertex>& ribbon, std::vector<Vertex>& pending) {
    if (!pending.empty()) ribbon.push_back(pending.back());
    pending.clear();
}

template <class SameLook>
std::span<const StrokeSpans::Span> StrokeSpans::Build(std::span<const Point> points, int width, int height,
                                                      SameLook sameLook) {
    spans_.clear();
    Cut(points, width, height);
    bool oneLook = true;
    for (size_t i = 1; i + 1 < points.size() && oneLook; ++i) oneLook = sameLook(0, static_cast<uint32_t>(i));
    if (oneLook) {
        // Who owns a pixel does not show: a row's pieces only need merging.
        for (int y = 0; y < height; ++y) {
            const auto begin = byRow_.begin() + rowStart_[static_cast<size_t>(y)];
            const auto end = byRow_.begin() + rowStart_[static_cast<size_t>(y) + 1];
            if (begin == end) continue;
            // Few pieces to a row, mostly in order already (a stroke goes on from where it was).
            for (auto i = begin + 1; i < end; ++i) {
                const Piece piece = *i;
                auto j = i;
                for (; j > begin && (j - 1)->x0 > piece.x0; --j) *j = *(j - 1);
                *j = piece;
            }
            Span run{y, begin->x0, begin->x1, 0};
            for (auto piece = begin + 1; piece != end; ++piece) {
                if (piece->x0 <= run.x1) {
                    run.x1 = std::max(run.x1, piece->x1);
                } else {
                    spans_.push_back(run);
                    run = {y, piece->x0, piece->x1, 0};
                }
            }
            spans_.push_back(run);
        }
        return spans_;
    }
    constexpr uint32_t kNone = UINT32_MAX;
    owner_.assign(static_cast<size_t>(std::max(width, 0)), kNone);
    for (int y = 0; y < height; ++y) {
        const uint32_t begin = rowStart_[static_cast<size_t>(y)];
        const uint32_t end = rowStart_[static_cast<size_t>(y) + 1];
        if (begin == end) continue;
        int lo = width;
        int hi = 0;
        // Pieces come in segment order, so a newer segment paints over an older one.
        for (uint32_t i = begin; i < end; ++i) {
            const Piece& piece = byRow_[i];
            std::fill(owner_.begin() + piece.x0, owner_.begin() + piece.x1, piece.segment);
            lo = std::min(lo, piece.x0);
            hi = std::max(hi, piece.x1);
        }
        for (int x = lo; x < hi;) {
            const uint32_t who = owner_[static_cast<size_t>(x)];
            int run = x + 1;
            while (run < hi && owner_[static_cast<size_t>(run)] == who) ++run;
            if (who != kNone) {
                Span* last = spans_.empty() ? nullptr : &spans_.back();
                if (last && last->y == y && last->x1 == x && sameLook(last->segment, who)) {
                    last->x1 = run;
                } else {
                    spans_.push_back({y, x, run, who});
                }
            }
            x = run;
        }
        std::fill(owner_.begin() + lo, owner_.begin() + hi, kNone);
    }
    return spans_;
}

}  // namespace engine
