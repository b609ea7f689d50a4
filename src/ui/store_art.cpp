/*
 * Draws the store's sprites in code from filled shapes and strokes. Small helpers each return one
 * filled-in shape, Arc supplies points for curves, and a Glyph gathers the shapes in a new sprite
 * while scaling a 100-unit drawing to the requested size. Parts are added from back to front, so
 * moving an Add call changes what covers what. ChosenFrame does its own scaling, because its
 * bounds follow a box and a badge rather than one square.
 */
#include "ui/store_art.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "ui/look.h"

namespace look {

namespace {

using engine::Color;
using engine::Vec2;
using engine::VectorShape;

VectorShape Circle(Vec2 centre, float radius, Color fill) {
    VectorShape s;
    s.kind = VectorShape::Kind::Circle;
    s.center = centre;
    s.radius = radius;
    s.fill = fill;
    return s;
}

VectorShape Box(Vec2 centre, Vec2 size, float corner, Color fill) {
    VectorShape s;
    s.kind = VectorShape::Kind::Rectangle;
    s.center = centre;
    s.size = size;
    s.cornerRadius = corner;
    s.fill = fill;
    return s;
}

VectorShape Line(std::vector<Vec2> points, float width, Color colour) {
    VectorShape s;
    s.kind = VectorShape::Kind::Polyline;
    s.points = std::move(points);
    s.lineWidth = width;
    s.outline = colour;
    return s;
}

VectorShape Polygon(std::vector<Vec2> points, Color fill) {
    VectorShape s;
    s.kind = VectorShape::Kind::Polygon;
    s.paths = {std::move(points)};
    s.fill = fill;
    return s;
}

// Both ends are included, so n steps give n + 1 points. `steps` must be at least 1, since it
// divides.
std::vector<Vec2> Arc(Vec2 centre, float radius, double fromDegrees, double toDegrees, int steps) {
    std::vector<Vec2> points;
    for (int i = 0; i <= steps; ++i) {
        // The double factor comes first, so the division by `steps` keeps its fraction: from 90 to
        // 360 in 36 steps, i = 1 gives 97.5 degrees.
        const double a = (fromDegrees + (toDegrees - fromDegrees) * i / steps) * std::numbers::pi / 180.0;
        points.push_back({centre.x + radius * static_cast<float>(std::cos(a)),
                          centre.y + radius * static_cast<float>(std::sin(a))});
    }
    return points;
}

/// A sprite drawn on a unit of `size` / 100: the glyphs below are drawn on a 100-unit square about the
/// origin, and a clear square fixes the bounds whatever the glyph reaches.
struct Glyph {
    explicit Glyph(const char* name, float size)
        : sprite(std::make_shared<engine::Sprite>()), k(size / 100.f) {
        sprite->name = name;
        sprite->shapes.push_back(Box({0.f, 0.f}, {size, size}, 0.f, {1.f, 1.f, 1.f, 0.f}));
    }
    // P scales positions and L scales lengths by the same factor: at size 50, P(0, 14) is (0, 7)
    // and L(30) is 15.
    Vec2 P(float x, float y) const { return {x * k, y * k}; }
    float L(float v) const { return v * k; }
    void Add(VectorShape s) { sprite->shapes.push_back(std::move(s)); }

    std::shared_ptr<engine::Sprite> sprite;
    float k;
};

}  // namespace

engine::SpritePtr Lightbulb(float size) {
    Glyph g("Lightbulb", size);
    // The glass: a disc narrowing into a neck; the screw base in soft ink; a white gleam.
    VectorShape glass = Polygon(
        [&] {
            // The arc runs counter-clockwise from the lower right over the top to the lower left,
            // so the left neck point must come before the right one or the outline would cross
            // itself.
            std::vector<Vec2> pts = Arc(g.P(0, 14), g.L(30.f), -35.0, 215.0, 30);
            pts.push_back(g.P(-13, -20));
            pts.push_back(g.P(13, -20));
            return pts;
        }(),
        kBulb);
    glass.outline = kInk;
    glass.outlineWidth = g.L(6.f);
    g.Add(glass);
    g.Add(Line({g.P(-9, -4), g.P(-4, 4), g.P(0, -4), g.P(4, 4), g.P(9, -4)}, g.L(4.f), kPrimaryDeep));
    g.Add(Line(Arc(g.P(0, 14), g.L(19.f), 110.0, 160.0, 6), g.L(6.f), kSurface));
    g.Add(Box(g.P(0, -28), {g.L(30.f), g.L(9.f)}, g.L(4.f), kInk));
    g.Add(Box(g.P(0, -38), {g.L(24.f), g.L(8.f)}, g.L(4.f), kInk));
    g.Add(Box(g.P(0, -45), {g.L(12.f), g.L(6.f)}, g.L(3.f), kInk));
    return g.sprite;
}

engine::SpritePtr Coin(float size) {
    Glyph g("Coin", size);
    VectorShape rim = Circle(g.P(0, 0), g.L(44.f), kCoin);
    rim.outline = kInk;
    rim.outlineWidth = g.L(6.f);
    g.Add(rim);
    // 40 steps of 9 degrees; the last point falls on the first, which closes the ring.
    g.Add(Line(Arc(g.P(0, 0), g.L(31.f), 0.0, 360.0, 40), g.L(4.f), kPrimaryDeep));
    // A star stamped in the middle.
    std::vector<Vec2> star;
    // Ten corners 36 degrees apart, starting at the top: even ones at radius 20 are the tips, odd
    // ones at 9 the notches.
    for (int i = 0; i < 10; ++i) {
        const double a = (90.0 + 36.0 * i) * std::numbers::pi / 180.0;
        const float r = g.L(i % 2 == 0 ? 20.f : 9.f);
        // `r` is already scaled by L, so passing these through P would scale them twice.
        star.push_back({r * static_cast<float>(std::cos(a)), r * static_cast<float>(std::sin(a))});
    }
    g.Add(Polygon(star, kPrimaryDeep));
    g.Add(Line(Arc(g.P(0, 0), g.L(38.f), 115.0, 150.0, 6), g.L(5.f), kSurface));
    return g.sprite;
}

engine::SpritePtr PlusBadge(float size) {
    Glyph g("PlusBadge", size);
    g.Add(Circle(g.P(0, 0), g.L(50.f), kPrimary));
    // The corner of 7 is half the bar's thickness of 14, which makes its ends round.
    g.Add(Box(g.P(0, 0), {g.L(56.f), g.L(14.f)}, g.L(7.f), kOnPrimary));
    g.Add(Box(g.P(0, 0), {g.L(14.f), g.L(56.f)}, g.L(7.f), kOnPrimary));
    return g.sprite;
}

engine::SpritePtr PlayMark(float size, engine::Color colour) {
    Glyph g("PlayMark", size);
    VectorShape mark = Polygon({g.P(-30, -38), g.P(40, 0), g.P(-30, 38)}, colour);
    mark.outline = colour;  // the outline rounds the corners
    mark.outlineWidth = g.L(14.f);
    g.Add(mark);
    return g.sprite;
}

engine::SpritePtr LoadingRing(float size, engine::Color colour) {
    Glyph g("LoadingRing", size);
    // 90 to 360 degrees leaves the upper right quarter open; the gap is what makes the turning
    // visible.
    g.Add(Line(Arc(g.P(0, 0), g.L(40.f), 90.0, 360.0, 36), g.L(14.f), colour));
    return g.sprite;
}

engine::SpritePtr LockBadge(float size) {
    Glyph g("LockBadge", size);
    g.Add(Circle(g.P(0, 0), g.L(50.f), kSurface));
    // The shackle is a half circle with two legs down to y = -2. The body added after it reaches
    // up to y = 4 and covers their ends.
    g.Add(Line(Arc(g.P(0, 6), g.L(16.f), 0.0, 180.0, 14), g.L(9.f), kInkSoft));
    g.Add(Line({g.P(-16, 6), g.P(-16, -2)}, g.L(9.f), kInkSoft));
    g.Add(Line({g.P(16, 6), g.P(16, -2)}, g.L(9.f), kInkSoft));
    g.Add(Box(g.P(0, -14), {g.L(48.f), g.L(36.f)}, g.L(7.f), kInkSoft));
    g.Add(Circle(g.P(0, -12), g.L(5.f), kSurface));
    return g.sprite;
}

engine::SpritePtr ChosenFrame(engine::Vec2 size, float radius, float badge) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "ChosenFrame";
    const float half = badge * 0.5f;
    // The bounds: the box, and half the badge beyond its top and right edges.
    const Vec2 bounds{size.x + half, size.y + half};
    // Shifts the box down and left so that the spare room lies only at the top and right: for a
    // width of 100 and a badge of 40, the bounds span -60 to 60 and the box -60 to 40.
    const Vec2 boxCentre{-half * 0.5f, -half * 0.5f};
    sprite->shapes.push_back(Box({0.f, 0.f}, bounds, 0.f, {1.f, 1.f, 1.f, 0.f}));
    // Inset by half the 6-unit outline on each side, with the radius reduced to match, so a stroke
    // centred on this path ends at the box's edge.
    VectorShape rim = Box(boxCentre, {size.x - 6.f, size.y - 6.f}, radius - 3.f, {1.f, 1.f, 1.f, 0.f});
    rim.fill.reset();
    rim.outline = kAccent;
    rim.outlineWidth = 6.f;
    sprite->shapes.push_back(rim);
    // The badge's centre sits 0.35 of its radius inside the corner, so it reaches 0.65 of the
    // radius past the box, within the bounds.
    const Vec2 corner{boxCentre.x + size.x * 0.5f - half * 0.35f, boxCentre.y + size.y * 0.5f - half * 0.35f};
    sprite->shapes.push_back(Circle(corner, half, kAccent));
    const float c = badge / 100.f;
    sprite->shapes.push_back(Line({{corner.x - 20.f * c, corner.y + 1.f * c},
                                   {corner.x - 6.f * c, corner.y - 14.f * c},
                                   {corner.x + 21.f * c, corner.y + 15.f * c}},
                                  11.f * c, kOnPrimary));
    return sprite;
}

}  // namespace look
