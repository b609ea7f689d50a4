// Filling polygons under the even-odd rule for the browser build, where the desktop's GLU tessellator is
// not available: the plane is cut into horizontal slabs at every vertex and every crossing of two edges,
// so that inside a slab no edges cross; there the edges that span the slab, sorted by x, bound the filled
// parts pair by pair (first to second, third to fourth...), each a trapezoid of two triangles. An edge's
// x at a slab boundary is computed the same way in the slabs above and below, so neighbouring trapezoids
// share their corners exactly and no seam opens between them. It makes more triangles than the desktop's
// tessellator (thin ones, one row of trapezoids per slab) for the same region; it runs once per sprite.
#include <algorithm>
#include <cmath>

#include "engine/backends/sdl/tessellator.h"

namespace engine {

namespace {

struct Edge {
    double x0, y0, x1, y1;  // y0 < y1
    double XAt(double y) const {
        if (y <= y0) return x0;
        if (y >= y1) return x1;
        return x0 + (x1 - x0) * ((y - y0) / (y1 - y0));
    }
};

/// The y where the segments cross strictly inside both, if they do.
bool CrossingY(const Edge& a, const Edge& b, double& y) {
    const double rx = a.x1 - a.x0, ry = a.y1 - a.y0;
    const double sx = b.x1 - b.x0, sy = b.y1 - b.y0;
    const double den = rx * sy - ry * sx;
    if (den == 0.0) return false;
    const double qx = b.x0 - a.x0, qy = b.y0 - a.y0;
    const double t = (qx * sy - qy * sx) / den;
    const double u = (qx * ry - qy * rx) / den;
    if (t <= 0.0 || t >= 1.0 || u <= 0.0 || u >= 1.0) return false;
    y = a.y0 + t * ry;
    return true;
}

}  // namespace

std::vector<Vec2> TessellateEvenOdd(const std::vector<std::vector<Vec2>>& paths) {
    std::vector<Edge> edges;
    std::vector<double> ys;
    for (const auto& path : paths) {
        if (path.size() < 3) continue;
        for (size_t i = 0; i < path.size(); ++i) {
            const Vec2 p = path[i];
            const Vec2 q = path[(i + 1) % path.size()];
            const auto ax = static_cast<double>(p.x), ay = static_cast<double>(p.y);
            const auto bx = static_cast<double>(q.x), by = static_cast<double>(q.y);
            ys.push_back(ay);
            if (ay == by) continue;  // a level edge bounds no slab
            if (ay < by) {
                edges.push_back({ax, ay, bx, by});
            } else {
                edges.push_back({bx, by, ax, ay});
            }
        }
    }
    for (size_t i = 0; i < edges.size(); ++i) {
        for (size_t j = i + 1; j < edges.size(); ++j) {
            if (edges[i].y1 <= edges[j].y0 || edges[j].y1 <= edges[i].y0) continue;
            double y = 0.0;
            if (CrossingY(edges[i], edges[j], y)) ys.push_back(y);
        }
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    std::vector<Vec2> out;
    struct Span {
        double mid;
        const Edge* edge;
    };
    std::vector<Span> spanning;
    for (size_t s = 0; s + 1 < ys.size(); ++s) {
        const double lo = ys[s];
        const double hi = ys[s + 1];
        if (static_cast<float>(hi) <= static_cast<float>(lo)) continue;  // no height left in float
        const double mid = 0.5 * (lo + hi);
        spanning.clear();
        for (const Edge& e : edges) {
            if (e.y0 <= lo && e.y1 >= hi) spanning.push_back({e.XAt(mid), &e});
        }
        std::sort(spanning.begin(), spanning.end(),
                  [](const Span& a, const Span& b) { return a.mid < b.mid; });
        for (size_t k = 0; k + 1 < spanning.size(); k += 2) {
            const Edge& left = *spanning[k].edge;
            const Edge& right = *spanning[k + 1].edge;
            const auto f = [](double v) { return static_cast<float>(v); };
            const Vec2 a{f(left.XAt(lo)), f(lo)};
            const Vec2 b{f(right.XAt(lo)), f(lo)};
            const Vec2 c{f(right.XAt(hi)), f(hi)};
            const Vec2 d{f(left.XAt(hi)), f(hi)};
            // A side of no width (where two edges meet) makes one of the two triangles a line: left out.
            if (a.x != b.x) out.insert(out.end(), {a, b, c});
            if (c.x != d.x) out.insert(out.end(), {a, c, d});
        }
    }
    return out;
}

}  // namespace engine
