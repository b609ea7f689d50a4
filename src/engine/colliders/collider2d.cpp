/*
 * Computes the colliders' world bounds: each shape forms a rectangle in local space, moved by its
 * offset, and WorldRectOf carries it through the object's transform. The polygon also answers
 * point queries from a prepared form of its paths.
 */
#include <cmath>

#include "engine/colliders/prepared_polygon.h"
#include "engine/render/world_rect.h"
#include "platform/colliders.h"

namespace engine {

// ---- polygon ----

PolygonCollider2D::PolygonCollider2D() : prepared_(std::make_unique<PreparedPolygon>()) {}
PolygonCollider2D::~PolygonCollider2D() = default;

void PolygonCollider2D::SetPaths(std::vector<std::vector<Vec2>> paths) {
    paths_ = std::move(paths);
    prepared_->Build(paths_);
    // With no usable path this box has its minimum above its maximum, so a caller's box test must
    // reject every point before ContainsInBox looks for a band that does not exist.
    boxLo_ = prepared_->QueryBoxMin();
    boxHi_ = prepared_->QueryBoxMax();
}

bool PolygonCollider2D::ContainsInBox(Vec2 local) const {
    return prepared_->ContainsInBox(local);
}

Rect PolygonCollider2D::WorldBounds() const {
    Rect local = prepared_->Bounds();
    local.x += offset.x;
    local.y += offset.y;
    return WorldRectOf(transform().LocalToWorld(), local);
}

// ---- circle ----

Rect CircleCollider2D::WorldBounds() const {
    const float r = std::fabs(radius);
    return WorldRectOf(transform().LocalToWorld(), {offset.x - r, offset.y - r, 2.f * r, 2.f * r});
}

// ---- box ----

Rect BoxCollider2D::WorldBounds() const {
    const float w = std::fabs(size.x);
    const float h = std::fabs(size.y);
    return WorldRectOf(transform().LocalToWorld(), {offset.x - w * 0.5f, offset.y - h * 0.5f, w, h});
}

}  // namespace engine
