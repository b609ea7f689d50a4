// Bounds of what a sprite draws. Strokes (outlines, polylines) are centred on their path with round joins
// and caps, so half the stroke width around the path holds all of it; a rounded rectangle's corners lie
// inside its box.
#include <algorithm>
#include <cmath>

#include "engine/render/world_rect.h"
#include "platform/render.h"

namespace engine {

namespace {

// Starts as an inverted infinite box, so the first Add sets both corners without a special case.
class Extent {
public:
    void Add(Vec2 p, float pad) {
        lo_ = {std::min(lo_.x, p.x - pad), std::min(lo_.y, p.y - pad)};
        hi_ = {std::max(hi_.x, p.x + pad), std::max(hi_.y, p.y + pad)};
        empty_ = false;
    }
    void AddBox(Vec2 center, Vec2 half, float pad) {
        Add(center - half, pad);
        Add(center + half, pad);
    }
    // The flag keeps the infinite start values out of the result when nothing was added.
    Rect ToRect() const { return empty_ ? Rect{} : Rect{lo_.x, lo_.y, hi_.x - lo_.x, hi_.y - lo_.y}; }

private:
    Vec2 lo_{INFINITY, INFINITY};
    Vec2 hi_{-INFINITY, -INFINITY};
    bool empty_ = true;
};

void AddShape(Extent& extent, const VectorShape& shape) {
    // Half the stroke lies outside its path, so a width of 0.2 pads by 0.1; fabs makes a negative
    // width pad outwards too.
    const float outlinePad = shape.outline ? std::fabs(shape.outlineWidth) * 0.5f : 0.f;
    switch (shape.kind) {
        case VectorShape::Kind::Polygon:
            for (const auto& path : shape.paths) {
                for (Vec2 p : path) extent.Add(p, outlinePad);
            }
            break;
        case VectorShape::Kind::Circle: {
            const float r = std::fabs(shape.radius);
            extent.AddBox(shape.center, {r, r}, outlinePad);
            break;
        }
        case VectorShape::Kind::Rectangle:
            extent.AddBox(shape.center, {std::fabs(shape.size.x) * 0.5f, std::fabs(shape.size.y) * 0.5f},
                          outlinePad);
            break;
        case VectorShape::Kind::Polyline: {
            // The outline goes around the stroked line, so the two halves add up: lineWidth 0.4
            // and outlineWidth 0.1 give 0.2 + 0.05 = 0.25.
            const float pad = std::fabs(shape.lineWidth) * 0.5f + outlinePad;
            for (Vec2 p : shape.points) extent.Add(p, pad);
            break;
        }
    }
}

}  // namespace

Rect Sprite::LocalBounds() const {
    Extent extent;
    for (const auto& shape : shapes) AddShape(extent, shape);
    if (!imagePath.empty()) {
        // The pivot is a fraction of the image size and lands on the local origin: pivot (0.5, 0)
        // with size (2, 4) gives corners (-1, 0) and (1, 4).
        const Vec2 lo{-pivot.x * imageSize.x, -pivot.y * imageSize.y};
        extent.Add(lo, 0.f);
        extent.Add(lo + imageSize, 0.f);
    }
    return extent.ToRect();
}

Bounds SpriteRenderer::WorldBounds() const {
    const Affine3& toWorld = transform().LocalToWorld();
    // Without a sprite the bounds shrink to the object's position.
    if (!sprite) return {toWorld.t, {}};
    const Rect r = WorldRectOf(toWorld, sprite->LocalBounds());
    const Vec2 c = r.Center();
    // The rectangle has no depth, so z comes from the object's translation.
    return {{c.x, c.y, toWorld.t.z}, {r.width, r.height, 0.f}};
}

}  // namespace engine
