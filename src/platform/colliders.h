// 2D collider queries: enable, disable, and whether a collider contains a world point.
#pragma once

#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

namespace engine {

class PreparedPolygon;

/// A region of the 2D world, in its object's local space. Enabling and disabling is the component's
/// enabled flag; a disabled collider, or one whose object is inactive, contains no point.
class Collider2D : public Component {
public:
    /// Offset of the shape from the object's origin, in local units.
    Vec2 offset;

    /// Whether the collider contains `worldPoint` (edges count as inside).
    bool OverlapPoint(Vec2 worldPoint) const;
    /// The collider's world-space axis-aligned bounds.
    virtual Rect WorldBounds() const = 0;

protected:
    /// The test in the shape's own space (the offset already removed).
    virtual bool ContainsLocal(Vec2 local) const = 0;
};

/// A concave polygon with any number of closed paths, filled with the even-odd rule: a path inside another
/// cuts a hole. Prepared once when its paths are set, so queries are cheap.
class PolygonCollider2D final : public Collider2D {
public:
    PolygonCollider2D();
    ~PolygonCollider2D() override;
    void SetPaths(std::vector<std::vector<Vec2>> paths);
    const std::vector<std::vector<Vec2>>& Paths() const { return paths_; }
    Rect WorldBounds() const override;

protected:
    bool ContainsLocal(Vec2 local) const override;

private:
    std::vector<std::vector<Vec2>> paths_;
    std::unique_ptr<PreparedPolygon> prepared_;
};

class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;
    Rect WorldBounds() const override;

protected:
    bool ContainsLocal(Vec2 local) const override;
};

class BoxCollider2D final : public Collider2D {
public:
    Vec2 size{1.f, 1.f};
    Rect WorldBounds() const override;

protected:
    bool ContainsLocal(Vec2 local) const override;
};

}  // namespace engine
