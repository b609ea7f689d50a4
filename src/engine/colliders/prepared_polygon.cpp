#include "engine/colliders/prepared_polygon.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine {

namespace {
// Rounding in the cross product stays under about 20 FLT_EPSILON times the coordinates' size; this keeps
// points computed to lie on an edge inside without widening the polygon visibly (4e-5 at coordinates of 10).
constexpr float kRelativeTolerance = 32.f * FLT_EPSILON;
// Copies of edges allowed per edge before the band count is halved (tall edges cross many bands).
constexpr size_t kMaxCopiesPerEdge = 8;
constexpr int kMaxBands = 1024;
}  // namespace

int PreparedPolygon::BandOf(float y) const {
    // The same arithmetic in building and querying: it is monotonic in y, so an edge reaching a point's
    // height is always filed under that point's band.
    const float offset = std::max(y - queryLo_.y, 0.f);
    return std::min(static_cast<int>(offset * bandScale_), BandCount() - 1);
}

void PreparedPolygon::Build(const std::vector<std::vector<Vec2>>& paths) {
    *this = PreparedPolygon{};
    std::vector<Edge> edges;
    Vec2 lo{INFINITY, INFINITY};
    Vec2 hi{-INFINITY, -INFINITY};
    float largest = 0.f;
    for (const auto& path : paths) {
        if (path.size() < 3) continue;
        for (size_t i = 0; i < path.size(); ++i) {
            Vec2 a = path[i];
            Vec2 b = path[(i + 1) % path.size()];
            lo = {std::min(lo.x, a.x), std::min(lo.y, a.y)};
            hi = {std::max(hi.x, a.x), std::max(hi.y, a.y)};
            largest = std::max({largest, std::fabs(a.x), std::fabs(a.y)});
            if (a.x == b.x && a.y == b.y) continue;
            if (b.y < a.y) std::swap(a, b);
            edges.push_back({a.y, b.y, a.x, a.y, b.y, b.x - a.x, b.y - a.y, 0.f});
        }
    }
    if (edges.empty()) return;

    bounds_ = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    tolerance_ = std::max(kRelativeTolerance * largest, FLT_MIN);
    queryLo_ = {lo.x - tolerance_, lo.y - tolerance_};
    queryHi_ = {hi.x + tolerance_, hi.y + tolerance_};
    for (Edge& e : edges) {
        e.loY -= tolerance_;
        e.hiY += tolerance_;
        e.slack = tolerance_ * std::sqrt(e.dx * e.dx + e.dy * e.dy);
    }

    // About one band per edge keeps a band to a handful of edges for drawn outlines.
    const float height = queryHi_.y - queryLo_.y;
    int bands = std::clamp(static_cast<int>(edges.size()), 1, kMaxBands);
    for (;;) {
        bandScale_ = height > 0.f ? static_cast<float>(bands) / height : 0.f;
        bandStart_.assign(static_cast<size_t>(bands) + 1, 0);
        size_t copies = 0;
        for (const Edge& e : edges) {
            const int first = BandOf(e.loY);
            const int last = BandOf(e.hiY);
            for (int b = first; b <= last; ++b) ++bandStart_[static_cast<size_t>(b) + 1];
            copies += static_cast<size_t>(last - first + 1);
        }
        if (bands == 1 || copies <= kMaxCopiesPerEdge * edges.size()) break;
        bands /= 2;
    }
    for (size_t b = 1; b < bandStart_.size(); ++b) bandStart_[b] += bandStart_[b - 1];
    bandEdges_.resize(bandStart_.back());
    std::vector<uint32_t> fill(bandStart_.begin(), bandStart_.end() - 1);
    for (const Edge& e : edges) {
        for (int b = BandOf(e.loY), last = BandOf(e.hiY); b <= last; ++b)
            bandEdges_[fill[static_cast<size_t>(b)]++] = e;
    }
}

bool PreparedPolygon::ContainsInBox(Vec2 p) const {
    const size_t band = static_cast<size_t>(BandOf(p.y));
    const Edge* begin = bandEdges_.data() + bandStart_[band];
    const Edge* end = bandEdges_.data() + bandStart_[band + 1];
    unsigned crossings = 0;
    unsigned nearEdge = 0;
    for (const Edge* e = begin; e != end; ++e) {
        // Positive: the point is left of the upward edge, so a ray towards +x crosses it. Half-open in y, so
        // a vertex shared by two edges is crossed once.
        const float cross = e->dx * (p.y - e->ay) - e->dy * (p.x - e->ax);
        crossings ^= static_cast<unsigned>((cross > 0.f) & (p.y >= e->ay) & (p.y < e->by));
        nearEdge |= static_cast<unsigned>((std::fabs(cross) <= e->slack) & (p.y >= e->loY) & (p.y <= e->hiY));
    }
    if (nearEdge && OnAnEdge(p, begin, end)) return true;
    return crossings != 0;
}

bool PreparedPolygon::OnAnEdge(Vec2 p, const Edge* begin, const Edge* end) const {
    for (const Edge* e = begin; e != end; ++e) {
        if (p.y < e->loY || p.y > e->hiY) continue;
        const float cross = e->dx * (p.y - e->ay) - e->dy * (p.x - e->ax);
        if (std::fabs(cross) > e->slack) continue;
        // Near the edge's line; within its extent too? (Matters for edges close to horizontal.)
        const float x0 = std::min(e->ax, e->ax + e->dx) - tolerance_;
        const float x1 = std::max(e->ax, e->ax + e->dx) + tolerance_;
        if (p.x >= x0 && p.x <= x1) return true;
    }
    return false;
}

}  // namespace engine
