#include "engine/backends/sdl/sprite_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/backends/sdl/tessellator.h"

namespace engine {

namespace {

constexpr int kCircleSegments = 48;
constexpr int kCornerSegments = 8;
constexpr int kJoinSegments = 12;
// Turns of up to 20 degrees are joined with a bevel.
constexpr float kBevelCosine = 0.9397f;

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

std::vector<Vec2> CirclePath(Vec2 center, float radius) {
    std::vector<Vec2> path;
    path.reserve(kCircleSegments);
    for (int i = 0; i < kCircleSegments; ++i) {
        const double a = 2.0 * std::numbers::pi * i / kCircleSegments;
        path.push_back({center.x + radius * static_cast<float>(std::cos(a)),
                        center.y + radius * static_cast<float>(std::sin(a))});
    }
    return path;
}

// Counter-clockwise outline of a rectangle whose corners are quarter circles of `corner` (clamped to half
// the shorter side).
std::vector<Vec2> RoundedRectPath(Vec2 center, Vec2 size, float corner) {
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
    std::vector<Vec2> path;
    path.reserve(4 * (kCornerSegments + 1));
    for (int c = 0; c < 4; ++c) {
        const double start = std::numbers::pi * (-0.5 + 0.5 * c);
        for (int i = 0; i <= kCornerSegments; ++i) {
            const double a = start + 0.5 * std::numbers::pi * i / kCornerSegments;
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

void AppendShape(const VectorShape& shape, SpriteMesh& out) {
    const float outlineWidth = std::fabs(shape.outlineWidth);
    const bool outlined = shape.outline && outlineWidth > 0.f;
    switch (shape.kind) {
        case VectorShape::Kind::Polygon:
            if (shape.fill) {
                for (Vec2 p : TessellateEvenOdd(shape.paths)) {
                    out.positions.push_back(p);
                    out.colors.push_back(*shape.fill);
                }
            }
            if (outlined) {
                for (const auto& path : shape.paths)
                    AppendStroke(path, true, outlineWidth, *shape.outline, out);
            }
            break;
        case VectorShape::Kind::Circle: {
            const std::vector<Vec2> ring = CirclePath(shape.center, std::fabs(shape.radius));
            if (shape.fill) AppendFan(ring, shape.center, *shape.fill, out);
            if (outlined) AppendStroke(ring, true, outlineWidth, *shape.outline, out);
            break;
        }
        case VectorShape::Kind::Rectangle: {
            const std::vector<Vec2> ring = RoundedRectPath(shape.center, shape.size, shape.cornerRadius);
            if (shape.fill) AppendFan(ring, Centroid(ring), *shape.fill, out);  // convex: a fan covers it
            if (outlined) AppendStroke(ring, true, outlineWidth, *shape.outline, out);
            break;
        }
        case VectorShape::Kind::Polyline: {
            // The line in its fill colour, with the outline as a wider line beneath it; a line without a
            // fill is drawn in the outline colour.
            const float width = std::fabs(shape.lineWidth);
            if (shape.fill) {
                if (outlined) AppendStroke(shape.points, false, width + outlineWidth, *shape.outline, out);
                AppendStroke(shape.points, false, width, *shape.fill, out);
            } else if (shape.outline) {
                AppendStroke(shape.points, false, width, *shape.outline, out);
            }
            break;
        }
    }
}

}  // namespace

void AppendStroke(const std::vector<Vec2>& points, bool closed, float width, Color color, SpriteMesh& out) {
    if (points.empty() || width <= 0.f) return;
    const float half = width * 0.5f;
    const size_t n = points.size();
    const size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % n];
        const Vec2 d = b - a;
        const float len = d.Magnitude();
        if (len <= 0.f) continue;
        const Vec2 normal{-d.y / len * half, d.x / len * half};
        AddTriangle(out, a + normal, a - normal, b - normal, color);
        AddTriangle(out, a + normal, b - normal, b + normal, color);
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
            AppendDisc(p, half, kJoinSegments, color, out);
            continue;
        }
        // The wedges span the segments' whole end edges: a corner at `p`, halfway along an edge, would
        // leave pinholes there (the rasteriser is watertight only across edges two triangles share).
        const Vec2 nIn{-in.y * half, in.x * half};
        const Vec2 nOut{-outDir.y * half, outDir.x * half};
        AddTriangle(out, p + nIn, p + nOut, p - nIn, color);
        AddTriangle(out, p - nIn, p - nOut, p + nOut, color);
    }
}

SpriteMesh BuildSpriteMesh(const Sprite& sprite) {
    SpriteMesh mesh;
    for (const auto& shape : sprite.shapes) AppendShape(shape, mesh);
    const auto firstOpaque =
        std::find_if(mesh.colors.begin(), mesh.colors.end(), [](const Color& c) { return c.a >= 1.f; });
    mesh.rasterisable = !mesh.colors.empty() && std::all_of(firstOpaque, mesh.colors.end(),
                                                            [](const Color& c) { return c.a >= 1.f; });
    return mesh;
}

const SpriteMesh& SpriteMeshCache::Get(const SpritePtr& sprite) {
    auto it = entries_.find(sprite.get());
    // An expired entry at the same address belongs to a sprite that is gone: its memory was reused.
    if (it == entries_.end() || it->second.sprite.expired()) {
        Entry entry{sprite, BuildSpriteMesh(*sprite)};
        it = entries_.insert_or_assign(sprite.get(), std::move(entry)).first;
    }
    return it->second.mesh;
}

void SpriteMeshCache::DropUnused() {
    std::erase_if(entries_, [](const auto& kv) { return kv.second.sprite.expired(); });
}

}  // namespace engine
