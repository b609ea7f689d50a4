// 2D collider queries: enable, disable, and whether a collider contains a world point.
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

namespace engine {

class PreparedPolygon;

/// A region of the 2D world, in its object's local space. Enabling and disabling is the component's
/// enabled flag; a disabled collider, or one whose object is inactive, contains no point.
///
/// Queries map the world point into the object's local space through its transform (the cached inverse
/// world matrix) and remove `offset`, so the shape follows every rotation and scale of the hierarchy: a
/// circle under a non-uniform scale is an ellipse in the world.
class Collider2D : public Component {
public:
    /// Offset of the shape from the object's origin, in local units.
    Vec2 offset;

    /// Whether the collider contains `worldPoint` (edges count as inside).
    bool OverlapPoint(Vec2 worldPoint) const {
        // Inline: the area checker asks this for every drawn point, and one call less is a good part of a
        // circle's test.
        if (!IsActiveAndEnabled()) return false;
        const Vec2 local = transform().WorldToLocal().Apply2D(worldPoint);
        return ContainsLocal({local.x - offset.x, local.y - offset.y});
    }
    /// The collider's world-space axis-aligned bounds: the box around its local bounds under the
    /// object's transform.
    virtual Rect WorldBounds() const = 0;

protected:
    /// The test in the shape's own space (the offset already removed).
    virtual bool ContainsLocal(Vec2 local) const = 0;
};

/// A concave polygon with any number of closed paths, filled with the even-odd rule: a path inside another
/// cuts a hole. Prepared once when its paths are set, so queries are cheap. Points on an edge count as
/// inside, within a few float rounding steps relative to the size of the coordinates. Paths of fewer than
/// three points enclose nothing.
class PolygonCollider2D final : public Collider2D {
public:
    PolygonCollider2D();
    ~PolygonCollider2D() override;
    /// Replaces the paths (in local units, each closed implicitly) and prepares them for queries.
    void SetPaths(std::vector<std::vector<Vec2>> paths);
    const std::vector<std::vector<Vec2>>& Paths() const { return paths_; }
    Rect WorldBounds() const override;

protected:
    bool ContainsLocal(Vec2 local) const override {
        // The box test inline: most drawn points fall outside most areas. One branch, not four, since
        // points beside the box on either side would defeat the predictor.
        const bool inBox =
            (local.x >= boxLo_.x) & (local.x <= boxHi_.x) & (local.y >= boxLo_.y) & (local.y <= boxHi_.y);
        return inBox && ContainsInBox(local);
    }

private:
    bool ContainsInBox(Vec2 local) const;

    std::vector<std::vector<Vec2>> paths_;
    std::unique_ptr<PreparedPolygon> prepared_;
    Vec2 boxLo_{1.f, 1.f};  // the prepared polygon's query box; no point is in it until paths are set
    Vec2 boxHi_{-1.f, -1.f};
};

/// A disc of `radius` around `offset`; the boundary counts as inside.
class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;
    Rect WorldBounds() const override;

protected:
    bool ContainsLocal(Vec2 local) const override { return local.SqrMagnitude() <= radius * radius; }
};

/// An axis-aligned (in local space) box of `size` centred on `offset`; the boundary counts as inside.
class BoxCollider2D final : public Collider2D {
public:
    Vec2 size{1.f, 1.f};
    Rect WorldBounds() const override;

protected:
    bool ContainsLocal(Vec2 local) const override {
        return std::fabs(local.x) <= std::fabs(size.x) * 0.5f &&
               std::fabs(local.y) <= std::fabs(size.y) * 0.5f;
    }
};

}  // namespace engine
