// A polygon prepared for point queries: even-odd fill over any number of closed paths, edges inside.
//
// Design: a query first rejects points outside the bounding box (two compares per axis). Inside it, the
// box is cut into horizontal bands of equal height, and each band keeps its own copy of the edges whose
// y-range reaches into it, so a query walks only the few edges of its band, stored contiguously. The
// crossing test uses the sign of a cross product against each edge oriented upwards: no division, and the
// same product tells when the point may lie on the edge. The walk has no branch per edge (whether an edge
// is crossed depends on the point, which a predictor cannot guess); only a point that comes near an edge
// takes a second, exact look at its band.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace engine {

class PreparedPolygon {
public:
    /// Prepares `paths` (each closed implicitly, in either orientation). Paths of fewer than three points
    /// enclose nothing and are ignored, as are zero-length edges.
    void Build(const std::vector<std::vector<Vec2>>& paths);

    /// Whether `p` is inside under the even-odd rule. A point on an edge or a vertex counts as inside, with
    /// a tolerance of a few float rounding steps relative to the polygon's coordinates (EdgeTolerance).
    bool Contains(Vec2 p) const {
        // One branch, not four: points beside the box on either side would defeat the predictor.
        const bool inBox =
            (p.x >= queryLo_.x) & (p.x <= queryHi_.x) & (p.y >= queryLo_.y) & (p.y <= queryHi_.y);
        return inBox && ContainsInBox(p);
    }
    /// Contains for a point already known to lie in the query box (QueryBoxMin..QueryBoxMax, both ends
    /// included), for callers that test the box themselves.
    bool ContainsInBox(Vec2 p) const;
    /// The box outside which no point is contained: the bounds grown by the edge tolerance. Empty
    /// (minimum above maximum) when nothing is enclosed.
    Vec2 QueryBoxMin() const { return queryLo_; }
    Vec2 QueryBoxMax() const { return queryHi_; }

    /// The bounds of the vertices of the paths used; an empty rectangle at the origin when there are none.
    Rect Bounds() const { return bounds_; }
    float EdgeTolerance() const { return tolerance_; }
    /// Number of bands and of stored edge copies (for tests and tuning).
    int BandCount() const { return static_cast<int>(bandStart_.empty() ? 0 : bandStart_.size() - 1); }
    size_t StoredEdgeCount() const { return bandEdges_.size(); }

private:
    struct Edge {
        float loY, hiY;  // y-range grown by the tolerance: the quick rejection
        float ax, ay;    // lower end
        float by;        // upper end's y, kept exact: edges meeting at a vertex agree on its height
        float dx, dy;    // upper end minus lower end (dy >= 0)
        float slack;     // tolerance x edge length: |cross| at most this is on the edge's line
    };

    bool OnAnEdge(Vec2 p, const Edge* begin, const Edge* end) const;
    int BandOf(float y) const;

    // Empty until built with an edge: a box no point is in.
    Vec2 queryLo_{1.f, 1.f};
    Vec2 queryHi_{-1.f, -1.f};
    Rect bounds_;
    float tolerance_ = 0.f;
    float bandScale_ = 0.f;            // bands per unit of height
    std::vector<uint32_t> bandStart_;  // band i holds bandEdges_[bandStart_[i], bandStart_[i + 1])
    std::vector<Edge> bandEdges_;
};

}  // namespace engine
