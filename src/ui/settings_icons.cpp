/*
 * Composes the round settings icons as stacks of vector shapes: shadow, face, glyph and, for a
 * switched-off toggle, a slash. ToggleIcon and PlainIcon only pick the colours; Icon does the
 * stacking and AddGlyph appends the symbol. Later shapes cover earlier ones, so details inside a
 * glyph are painted in the face's colour rather than cut out, and the glyph code needs both
 * colours. The burger button is drawn apart from this, with its shadow as a sprite of its own.
 */
#include "ui/settings_icons.h"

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

// The face sits 4 units above the middle of the icon's bounds and the shadow 4 below, 8 apart.
constexpr Vec2 kFaceCentre{0.f, 4.f};
// A glyph reaches about 23 from the centre, which leaves roughly 25 of plain face around it.
constexpr float kFaceRadius = 48.f;

// This and the next three helpers fill in the fields their kind needs and leave the others at
// VectorShape's defaults. A caller that wants an outline on a filled shape sets it on the result,
// as the phone glyph does.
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

// A stroke takes its colour from `outline`, not `fill`. The points come in by value, so Icon can
// pass the same slash twice and each call moves from its own copy.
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

// Returns steps + 1 points, both ends included, for use as an open line; `steps` divides, so it
// must be at least 1. From -48 to 48 degrees in 10 steps gives 11 points, 9.6 degrees apart.
std::vector<Vec2> Arc(Vec2 centre, float radius, double fromDegrees, double toDegrees, int steps) {
    std::vector<Vec2> points;
    for (int i = 0; i <= steps; ++i) {
        const double degrees = fromDegrees + (toDegrees - fromDegrees) * i / steps;
        const double a = degrees * std::numbers::pi / 180.0;
        points.push_back({centre.x + radius * static_cast<float>(std::cos(a)),
                          centre.y + radius * static_cast<float>(std::sin(a))});
    }
    return points;
}

std::vector<Vec2> Ellipse(Vec2 centre, float rx, float ry) {
    std::vector<Vec2> points;
    constexpr int kSteps = 28;
    // Stops short of the full turn, unlike Arc: the points feed a polygon, where a repeated first
    // point would add nothing.
    for (int i = 0; i < kSteps; ++i) {
        const double a = 2.0 * std::numbers::pi * i / kSteps;
        points.push_back({centre.x + rx * static_cast<float>(std::cos(a)),
                          centre.y + ry * static_cast<float>(std::sin(a))});
    }
    return points;
}

// The glyphs are drawn about the origin, about 46 units across, in `ink` on a face of `face`.
void AddGlyph(std::vector<VectorShape>& out, Glyph glyph, Color ink, Color face, Vec2 at) {
    // Moves glyph coordinates to the place asked for; with the face centre (0, 4), p(0, 0) becomes
    // (0, 4).
    const auto p = [at](float x, float y) { return Vec2{at.x + x, at.y + y}; };
    switch (glyph) {
        case Glyph::Speaker:
            out.push_back(Polygon({p(-21, -8), p(-12, -8), p(1, -19), p(1, 19), p(-12, 8), p(-21, 8)}, ink));
            // Both sound waves share the centre (3, 0), just right of the cone's edge at x = 1,
            // and open to the right because their angles lie around 0.
            out.push_back(Line(Arc(p(3, 0), 9.f, -48.0, 48.0, 10), 4.5f, ink));
            out.push_back(Line(Arc(p(3, 0), 18.f, -50.0, 50.0, 14), 4.5f, ink));
            break;
        case Glyph::Note:
            out.push_back(Circle(p(-12, -13), 7.5f, ink));
            out.push_back(Circle(p(12, -9), 7.5f, ink));
            // The stems line up with the right edges of the note heads: -12 + 7.5 = -4.5 here and
            // 12 + 7.5 = 19.5 for the next. The beam then runs from the left stem's outer edge to
            // the right one's.
            out.push_back(Box(p(-6.5f, 2), {4.f, 30.f}, 0.f, ink));
            out.push_back(Box(p(17.5f, 6), {4.f, 30.f}, 0.f, ink));
            out.push_back(Polygon({p(-8.5f, 11), p(19.5f, 15), p(19.5f, 22), p(-8.5f, 18)}, ink));
            break;
        case Glyph::Vibration: {
            // Filled with the face's colour and outlined in ink, so the phone looks hollow.
            VectorShape phone = Box(p(0, 0), {20.f, 34.f}, 5.f, face);
            phone.outline = ink;
            phone.outlineWidth = 4.f;
            out.push_back(phone);
            out.push_back(Box(p(0, -11), {6.f, 2.5f}, 1.2f, ink));
            // The factor mirrors one zigzag to the other side of the phone.
            for (const float side : {-1.f, 1.f}) {
                out.push_back(Line(
                    {p(side * 17, -10), p(side * 22, -5), p(side * 17, 0), p(side * 22, 5), p(side * 17, 10)},
                    3.5f, ink));
            }
            break;
        }
        case Glyph::Shield:
            out.push_back(Polygon(
                {p(0, 22), p(18, 15), p(17, -2), p(10, -14), p(0, -22), p(-10, -14), p(-17, -2), p(-18, 15)},
                ink));
            // The tick lies over the solid shield in the face's colour, so it looks cut out and
            // must follow the polygon.
            out.push_back(Line({p(-8, 0), p(-2, -6), p(9, 7)}, 4.5f, face));
            break;
        case Glyph::Bug:
            // Legs and feelers go in before the body and head, which then cover their inner ends.
            for (const float side : {-1.f, 1.f}) {
                out.push_back(Line({p(side * 9, 4), p(side * 19, 9)}, 3.f, ink));
                out.push_back(Line({p(side * 10, -4), p(side * 21, -4)}, 3.f, ink));
                out.push_back(Line({p(side * 9, -12), p(side * 18, -19)}, 3.f, ink));
                out.push_back(Line({p(side * 3, 17), p(side * 8, 23)}, 2.5f, ink));
            }
            out.push_back(Polygon(Ellipse(p(0, -4), 11.f, 14.5f), ink));
            out.push_back(Circle(p(0, 13), 6.5f, ink));
            // Runs from 8 to -16 within a body that spans 10.5 to -18.5, so the wing line stops
            // before either end.
            out.push_back(Line({p(0, 8), p(0, -16)}, 2.5f, face));
            break;
        case Glyph::Pencil: {
            // Leaning to the right, its tip at the bottom left: a body with a stripe, the bare wood, the
            // lead, and the eraser under a band at the top.
            const auto along = [&](float u, float v) {  // u along the pencil, v across it
                // Joins the 45 degree turn and a scale of 1.15 in one factor, about 0.813. The tip
                // along(0, 0) is at (-22, -22) and the far end along(54, 0) at about (21.9, 21.9),
                // so the pencil fills the diagonal.
                constexpr float c = 0.70710678f * 1.15f;
                return p(-22.f + (u - v) * c, -22.f + (u + v) * c);
            };
            out.push_back(Polygon({along(12, -7), along(42, -7), along(42, 7), along(12, 7)}, ink));
            out.push_back(Line({along(14, 0), along(40, 0)}, 2.5f, face));
            out.push_back(Polygon({along(0, 0), along(12, -7), along(12, 7)}, ink));
            // Clears the bare wood between 3.5 and 8.5 from the tip, leaving ink at the point as
            // the lead and a collar next to the body.
            out.push_back(
                Polygon({along(3.5f, -2.f), along(8.5f, -5.f), along(8.5f, 5.f), along(3.5f, 2.f)}, face));
            // Starts at 44 while the body ends at 42; the face showing through that gap of 2 is
            // the band.
            out.push_back(Polygon({along(44, -7), along(54, -7), along(54, 7), along(44, 7)}, ink));
            break;
        }
        case Glyph::Close:
            out.push_back(Line({p(-14, -14), p(14, 14)}, 6.f, ink));
            out.push_back(Line({p(-14, 14), p(14, -14)}, 6.f, ink));
            break;
    }
}

engine::SpritePtr Icon(Glyph glyph, Color face, Color ink, bool struck) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "SettingsIcon";
    sprite->shapes.push_back(Circle({0.f, -4.f}, kFaceRadius, kShadow));
    sprite->shapes.push_back(Circle(kFaceCentre, kFaceRadius, face));
    AddGlyph(sprite->shapes, glyph, ink, face, kFaceCentre);
    if (struck) {
        // A gap in the face's colour around the stroke keeps it readable over the glyph.
        const std::vector<Vec2> slash = {{kFaceCentre.x - 22.f, kFaceCentre.y + 22.f},
                                         {kFaceCentre.x + 22.f, kFaceCentre.y - 22.f}};
        // The wider stroke must come first: the 4.5 ink line on top leaves 2.75 of the face's
        // colour on each side.
        sprite->shapes.push_back(Line(slash, 10.f, face));
        sprite->shapes.push_back(Line(slash, 4.5f, ink));
    }
    return sprite;
}

}  // namespace

engine::SpritePtr ToggleIcon(Glyph glyph, bool on) {
    // The off state differs by the slash as well as by its colours, so it does not depend on
    // colour alone.
    return on ? Icon(glyph, kAccent, kOnPrimary, false) : Icon(glyph, kSurface, kInkSoft, true);
}

engine::SpritePtr PlainIcon(Glyph glyph) {
    return Icon(glyph, kSurface, kInk, false);
}

engine::SpritePtr BurgerFace() {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "BurgerFace";
    // Centred on the origin without the shift that Icon uses, because DiscShadow supplies the
    // shadow separately.
    sprite->shapes.push_back(Circle({0.f, 0.f}, kBurgerFace * 0.5f, kSurface));
    // Bars 6.5 high at a spacing of 13 leave gaps as high as the bars; the corner of 3.25 is half
    // the height and rounds the ends fully.
    for (const float y : {13.f, 0.f, -13.f})
        sprite->shapes.push_back(Box({0.f, y}, {42.f, 6.5f}, 3.25f, kInk));
    return sprite;
}

engine::SpritePtr DiscShadow() {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "DiscShadow";
    // Has the same radius as the burger face, so it shows only where it is placed off the face's
    // centre.
    sprite->shapes.push_back(Circle({0.f, 0.f}, kBurgerFace * 0.5f, kShadow));
    return sprite;
}

}  // namespace look
