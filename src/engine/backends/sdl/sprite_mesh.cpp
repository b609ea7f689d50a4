#include "engine/backends/sdl/sprite_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/backends/sdl/edge_smoothing.h"
#include "engine/backends/sdl/tessellator.h"

namespace engine {

namespace {

constexpr int kCircleSegments = 48;
constexpr int kCornerSegments = 8;
constexpr int kJoinSegments = 12;
// Turns of up to 20 degrees are joined with a bevel.
constexpr float kBevelCosine = 0.9397f;
// Curves are refined to a point every few pixels.
constexpr float kSmoothStepPx = 3.f;

void AddTriangle(SpriteMesh& out, Vec2 a, Vec2 b, Vec2 c, Color color) {
    out.positions.insert(out.positions.end(), {a, b, c});
    out.colors.insert(out.colors.end(), {color, color, color});
}

void AppendFan(const std::vector<Vec2>& ring, Vec2 center, Color color, SpriteMesh& out) {
    for (size_t i = 0; i < ring.size(); ++i)
        AddTriangle(out, center, ring[i], ring[(i + 1) % ring.size()], color);
}

void AppendDisc(Vec2 center, float radius, int segments, Color color, SpriteMesh& out) {
    Vec2 prev{center.x + radius, center.y};
    for (int i = 1; i <= segments; ++i) {
        const double a = 2.0 * std::numbers::pi * i / segments;
        const Vec2 next{center.x + radius * static_cast<float>(std::cos(a)),
                        center.y + radius * static_cast<float>(std::sin(a))};
        AddTriangle(out, center, prev, next, color);
        prev = next;
    }
}

std::vector<Vec2> CirclePath(Vec2 center, float radius, int segments) {
    std::vector<Vec2> path;
    path.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const double a = 2.0 * std::numbers::pi * i / segments;
        path.push_back({center.x + radius * static_cast<float>(std::cos(a)),
                        center.y + radius * static_cast<float>(std::sin(a))});
    }
    return path;
}

// Counter-clockwise outline of a rectangle whose corners are quarter circles of `corner` (clamped to half
// the shorter side).
std::vector<Vec2> RoundedRectPath(Vec2 center, Vec2 size, float corner, float pixelsPerUnit) {
    const float hw = std::fabs(size.x) * 0.5f;
    const float hh = std::fabs(size.y) * 0.5f;
    const float r = std::fmin(std::fmax(corner, 0.f), std::fmin(hw, hh));
    if (r <= 0.f) {
        return {{center.x - hw, center.y - hh},
                {center.x + hw, center.y - hh},
                {center.x + hw, center.y + hh},
                {center.x - hw, center.y + hh}};
    }
    const Vec2 centers[4] = {{center.x + hw - r, center.y - hh + r},
                             {center.x + hw - r, center.y + hh - r},
                             {center.x - hw + r, center.y + hh - r},
                             {center.x - hw + r, center.y - hh + r}};
    const int segments = CircleSegments(r, pixelsPerUnit, 4 * kCornerSegments) / 4;
    std::vector<Vec2> path;
    path.reserve(static_cast<size_t>(4 * (segments + 1)));
    for (int c = 0; c < 4; ++c) {
        const double start = std::numbers::pi * (-0.5 + 0.5 * c);
        for (int i = 0; i <= segments; ++i) {
            const double a = start + 0.5 * std::numbers::pi * i / segments;
            path.push_back({centers[c].x + r * static_cast<float>(std::cos(a)),
                            centers[c].y + r * static_cast<float>(std::sin(a))});
        }
    }
    return path;
}

Vec2 Centroid(const std::vector<Vec2>& ring) {
    Vec2 sum;
    for (Vec2 p : ring) sum += p;
    return sum * (1.f / static_cast<float>(ring.size()));
}

void AppendShape(const VectorShape& shape, float pixelsPerUnit, SpriteMesh& out) {
    const float outlineWidth = std::fabs(shape.outlineWidth);
    const bool outlined = shape.outline && outlineWidth > 0.f;
    // One pixel in the sprite's units: the width of the anti-aliasing bands; none at an unknown scale.
    const float pixel = pixelsPerUnit > 0.f ? 1.f / pixelsPerUnit : 0.f;
    // An outline covers the edge of its fill, and has bands of its own.
    const bool fillFringe = pixel > 0.f && !outlined;
    const auto smooth = [&](const std::vector<Vec2>& path, bool closed) {
        return pixel > 0.f ? SmoothPath(path, closed, kSmoothStepPx * pixel) : path;
    };
    const auto stroke = [&](const std::vector<Vec2>& path, bool closed, float width, Color color) {
        AppendStroke(path, closed, width, color, out, pixel);
        if (!path.empty() && width > 0.f)
            out.layers.push_back({SpriteMesh::Layer::Kind::Stroke, color, {path}, closed, width});
    };
    const auto fill = [&](std::vector<std::vector<Vec2>> paths, Color color) {
        out.layers.push_back({SpriteMesh::Layer::Kind::Fill, color, std::move(paths), true, 0.f});
    };
    switch (shape.kind) {
        case VectorShape::Kind::Polygon: {
            std::vector<std::vector<Vec2>> paths;
            paths.reserve(shape.paths.size());
            for (const auto& path : shape.paths) paths.push_back(smooth(path, true));
            if (shape.fill) {
                for (Vec2 p : TessellateEvenOdd(paths)) {
                    out.positions.push_back(p);
                    out.colors.push_back(*shape.fill);
                }
                if (fillFringe) {
                    for (size_t i = 0; i < paths.size(); ++i) {
                        if (paths[i].size() >= 3)
                            AppendFillFringe(paths[i], FilledOnLeft(paths, i), *shape.fill, pixel, out);
                    }
                }
                fill(paths, *shape.fill);
            }
            if (outlined) {
                for (const auto& path : paths) stroke(path, true, outlineWidth, *shape.outline);
            }
            break;
        }
        case VectorShape::Kind::Circle: {
            const float radius = std::fabs(shape.radius);
            const std::vector<Vec2> ring =
                CirclePath(shape.center, radius, CircleSegments(radius, pixelsPerUnit, kCircleSegments));
            if (shape.fill) {
                AppendFan(ring, shape.center, *shape.fill, out);
                if (fillFringe) AppendFillFringe(ring, true, *shape.fill, pixel, out);
                fill({ring}, *shape.fill);
            }
            if (outlined) stroke(ring, true, outlineWidth, *shape.outline);
            break;
        }
        case VectorShape::Kind::Rectangle: {
            const std::vector<Vec2> ring =
                RoundedRectPath(shape.center, shape.size, shape.cornerRadius, pixelsPerUnit);
            if (shape.fill) {
                const size_t first = out.TriangleCount();
                AppendFan(ring, Centroid(ring), *shape.fill, out);  // convex: a fan covers it
                if (ring.size() == 4) {
                    out.boxes.push_back({.first = first,
                                         .count = out.TriangleCount() - first,
                                         .min = ring[0],
                                         .max = ring[2],
                                         .color = *shape.fill});
                }
                if (fillFringe) AppendFillFringe(ring, true, *shape.fill, pixel, out);
                fill({ring}, *shape.fill);
            }
            if (outlined) stroke(ring, true, outlineWidth, *shape.outline);
            break;
        }
        case VectorShape::Kind::Polyline: {
            // The line in its fill colour, with the outline as a wider line beneath it; a line without a
            // fill is drawn in the outline colour.
            const float width = std::fabs(shape.lineWidth);
            const std::vector<Vec2> points = smooth(shape.points, false);
            if (shape.fill) {
                if (outlined) stroke(points, false, width + outlineWidth, *shape.outline);
                stroke(points, false, width, *shape.fill);
            } else if (shape.outline) {
                stroke(points, false, width, *shape.outline);
            }
            break;
        }
    }
}

}  // namespace

void AppendStroke(const std::vector<Vec2>& points, bool closed, float width, Color color, SpriteMesh& out,
                  float fringe) {
    if (points.empty() || width <= 0.f) return;
    // The bands lie outside the stroke's true edge, so that without them (a sprite texture, which has
    // exact anti-aliasing of its own) the stroke has its true width.
    const float half = width * 0.5f;
    const float outer = half + fringe;
    const Color edge = color;
    const int discSegments =
        fringe > 0.f ? std::max(kJoinSegments, CircleSegments(outer, 1.f / fringe, 0)) : kJoinSegments;
    const size_t n = points.size();
    const size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % n];
        const Vec2 d = b - a;
        const float len = d.Magnitude();
        if (len <= 0.f) continue;
        const Vec2 unit{-d.y / len, d.x / len};
        const Vec2 normal = unit * half;
        AddTriangle(out, a + normal, a - normal, b - normal, color);
        AddTriangle(out, a + normal, b - normal, b + normal, color);
        if (fringe > 0.f) {
            AppendFadingQuad(a + normal, b + normal, a + unit * outer, b + unit * outer, edge, out);
            AppendFadingQuad(a - normal, b - normal, a - unit * outer, b - unit * outer, edge, out);
        }
    }
    // Round joins and caps: a disc fills the gaps between segments where the path turns sharply and at
    // the ends of an open path. Where it turns gently (most points of a smooth curve) two thin wedges do:
    // a bevel there is within 1.5% of the stroke's half width of the round join, and a disc at every
    // point made three quarters of the triangles of a drawn outline.
    const auto direction = [&](size_t from, size_t to) {
        const Vec2 d = points[to] - points[from];
        const float len = d.Magnitude();
        return len > 0.f ? Vec2{d.x / len, d.y / len} : Vec2{};
    };
    for (size_t i = 0; i < n; ++i) {
        const Vec2 p = points[i];
        const bool end = !closed && (i == 0 || i + 1 == n);
        const Vec2 in = end ? Vec2{} : direction((i + n - 1) % n, i);
        const Vec2 outDir = end ? Vec2{} : direction(i, (i + 1) % n);
        const bool gentle = !end && in.SqrMagnitude() > 0.f && outDir.SqrMagnitude() > 0.f &&
                            in.x * outDir.x + in.y * outDir.y >= kBevelCosine;
        if (!gentle) {
            AppendDisc(p, half, discSegments, color, out);
            if (fringe > 0.f) {
                Vec2 prev{1.f, 0.f};
                for (int k = 1; k <= discSegments; ++k) {
                    const double a = 2.0 * std::numbers::pi * k / discSegments;
                    const Vec2 next{static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
                    AppendFadingQuad(p + prev * half, p + next * half, p + prev * outer, p + next * outer,
                                     edge, out);
                    prev = next;
                }
            }
            continue;
        }
        // The wedges span the segments' whole end edges: a corner at `p`, halfway along an edge, would
        // leave pinholes there (the rasteriser is watertight only across edges two triangles share).
        const Vec2 uIn{-in.y, in.x};
        const Vec2 uOut{-outDir.y, outDir.x};
        AddTriangle(out, p + uIn * half, p + uOut * half, p - uIn * half, color);
        AddTriangle(out, p - uIn * half, p - uOut * half, p + uOut * half, color);
        // The bands meet on the inside of the turn; on the outside a wedge of band closes the gap.
        const float turn = in.x * outDir.y - in.y * outDir.x;
        if (fringe > 0.f && turn != 0.f) {
            const float side = turn > 0.f ? -1.f : 1.f;
            AppendFadingQuad(p + uIn * (half * side), p + uOut * (half * side), p + uIn * (outer * side),
                             p + uOut * (outer * side), edge, out);
        }
    }
}

SpriteMesh BuildSpriteMesh(const Sprite& sprite, float pixelsPerUnit) {
    SpriteMesh mesh;
    mesh.pixelsPerUnit = pixelsPerUnit;
    for (const auto& shape : sprite.shapes) AppendShape(shape, pixelsPerUnit, mesh);
    return mesh;
}

const SpriteMesh& SpriteMeshCache::Get(const SpritePtr& sprite, float pixelsPerUnit) {
    auto it = entries_.find(sprite.get());
    // An expired entry at the same address belongs to a sprite that is gone: its memory was reused.
    if (it == entries_.end() || it->second.sprite.expired()) {
        it = entries_.insert_or_assign(sprite.get(), Entry{sprite, {}, 0}).first;
    }
    Entry& entry = it->second;
    ++entry.uses;
    // Scales in steps of a quarter: the bands stay within an eighth of a pixel of one pixel wide.
    const int step = pixelsPerUnit > 0.f
                         ? static_cast<int>(std::lround(std::log(pixelsPerUnit) / std::log(kScaleStep)))
                         : kNoScale;
    for (Scaled& scaled : entry.scales) {
        if (scaled.step == step) {
            scaled.lastUse = entry.uses;
            return scaled.mesh;
        }
    }
    if (entry.scales.size() >= kScalesPerSprite) {
        entry.scales.erase(
            std::min_element(entry.scales.begin(), entry.scales.end(),
                             [](const Scaled& a, const Scaled& b) { return a.lastUse < b.lastUse; }));
    }
    const float built = step == kNoScale ? 0.f : std::pow(kScaleStep, static_cast<float>(step));
    entry.scales.push_back({step, entry.uses, BuildSpriteMesh(*sprite, built)});
    return entry.scales.back().mesh;
}

void SpriteMeshCache::DropUnused() {
    std::erase_if(entries_, [](const auto& kv) { return kv.second.sprite.expired(); });
}

size_t SpriteMeshCache::Meshes() const {
    size_t n = 0;
    for (const auto& [key, entry] : entries_) n += entry.scales.size();
    return n;
}

}  // namespace engine
