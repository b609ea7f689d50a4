// The shapes the game's UI art is drawn with: discs, rounded boxes, strokes and filled outlines, in the
// units of the sprite they belong to.
#pragma once

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/math.h"
#include "platform/render.h"

namespace look::shapes {

inline engine::VectorShape Circle(engine::Vec2 centre, float radius, engine::Color fill) {
    engine::VectorShape s;
    s.kind = engine::VectorShape::Kind::Circle;
    s.center = centre;
    s.radius = radius;
    s.fill = fill;
    return s;
}

inline engine::VectorShape Box(engine::Vec2 centre, engine::Vec2 size, float corner, engine::Color fill) {
    engine::VectorShape s;
    s.kind = engine::VectorShape::Kind::Rectangle;
    s.center = centre;
    s.size = size;
    s.cornerRadius = corner;
    s.fill = fill;
    return s;
}

/// A stroke along `points`, round at its joins and ends.
inline engine::VectorShape Line(std::vector<engine::Vec2> points, float width, engine::Color colour) {
    engine::VectorShape s;
    s.kind = engine::VectorShape::Kind::Polyline;
    s.points = std::move(points);
    s.lineWidth = width;
    s.outline = colour;
    return s;
}

inline engine::VectorShape Polygon(std::vector<engine::Vec2> points, engine::Color fill) {
    engine::VectorShape s;
    s.kind = engine::VectorShape::Kind::Polygon;
    s.paths = {std::move(points)};
    s.fill = fill;
    return s;
}

/// `steps` + 1 points of a circle's arc, counter-clockwise from `fromDegrees` to `toDegrees`.
inline std::vector<engine::Vec2> Arc(engine::Vec2 centre, float radius, double fromDegrees, double toDegrees,
                                     int steps) {
    std::vector<engine::Vec2> points;
    for (int i = 0; i <= steps; ++i) {
        const double degrees = fromDegrees + (toDegrees - fromDegrees) * i / steps;
        const double a = degrees * std::numbers::pi / 180.0;
        points.push_back({centre.x + radius * static_cast<float>(std::cos(a)),
                          centre.y + radius * static_cast<float>(std::sin(a))});
    }
    return points;
}

}  // namespace look::shapes
