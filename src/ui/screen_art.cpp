/*
 * Draws the sprites from lists of vector shapes, appended from back to front, so a shadow precedes
 * its face and the strokes come last. Where a drawing does not fill the size it is meant to have,
 * a fully transparent box goes in first to hold the bounds. The close and arrow icons both start
 * from RoundButton and add their strokes around kFaceCentre rather than the origin.
 */
#include "ui/screen_art.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "ui/look.h"
#include "ui/vector_shapes.h"

namespace look {

namespace {

using engine::Color;
using engine::Vec2;
using shapes::Box;
using shapes::Circle;
using shapes::Line;
using shapes::Polygon;

std::shared_ptr<engine::Sprite> Named(const char* name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    return sprite;
}

// The face of a round icon button sits 4 above the middle of its bounds, its shadow 4 below.
constexpr Vec2 kFaceCentre{0.f, 4.f};
// The face spans -44 to 52 vertically and the shadow -52 to 44, so together they are 96 wide and
// 104 high, centred on the origin.
constexpr float kFaceRadius = 48.f;

std::shared_ptr<engine::Sprite> RoundButton(const char* name) {
    auto sprite = Named(name);
    sprite->shapes.push_back(Circle({0.f, -4.f}, kFaceRadius, kShadow));
    sprite->shapes.push_back(Circle(kFaceCentre, kFaceRadius, kSurface));
    return sprite;
}

// Ten corners, 36 degrees apart and starting straight up, alternate between the outer and inner
// radius. For the rating star the first is (0, 42) and the second about (-11.8, 14.2).
std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        const double a = std::numbers::pi / 2.0 + i * std::numbers::pi / 5.0;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back(
            {centre.x + r * static_cast<float>(std::cos(a)), centre.y + r * static_cast<float>(std::sin(a))});
    }
    return points;
}

}  // namespace

engine::SpritePtr Logo() {
    auto sprite = Named("Logo");
    // The bounds: an invisible frame of the logo's size keeps the drawing where the layout puts it.
    sprite->shapes.push_back(Box({0.f, 0.f}, kLogoSize, 0.f, {1.f, 1.f, 1.f, 0.f}));
    // An ink loop drawn in one stroke: up from the left, round a loop at the top, and down to the pencil.
    std::vector<Vec2> loop;
    constexpr int kSteps = 64;
    // The inclusive bound gives 65 points, so the last lies exactly at the end of the stroke,
    // where the pencil's tip is placed.
    for (int i = 0; i <= kSteps; ++i) {
        const double t = 2.0 * std::numbers::pi * i / kSteps;
        // The 38 * t term carries the stroke from x = -118 to about 121, while the sine pulls it
        // back near the top, where 38 + 80 * cos(t) is negative. That backward stretch is what
        // makes the line cross itself. The height starts and ends at -82 and peaks at 42.
        loop.push_back({static_cast<float>(-118.0 + 38.0 * t + 80.0 * std::sin(t)),
                        static_cast<float>(-62.0 * std::cos(t) - 20.0)});
    }
    sprite->shapes.push_back(Line(loop, 15.f, kInk));
    // The pencil, tipped down and left onto the end of the stroke.
    const Vec2 tip = loop.back();
    const double angle = 55.0 * std::numbers::pi / 180.0;
    const Vec2 dir{static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
    const Vec2 side{-dir.y, dir.x};
    // Converts pencil coordinates to sprite coordinates: `along` runs from the tip up the shaft,
    // `across` to its left. For example, at(34, 17) lies about 5.6 right of the tip and 37.6 above
    // it.
    const auto at = [&](float along, float across) {
        return Vec2{tip.x + dir.x * along + side.x * across, tip.y + dir.y * along + side.y * across};
    };
    constexpr float kHalf = 17.f;
    sprite->shapes.push_back(
        Polygon({at(0.f, 0.f), at(34.f, kHalf), at(34.f, -kHalf)}, {0.96f, 0.84f, 0.66f, 1.f}));
    // Painted over the wood. At 12 from the tip the wood's half width is 17 * 12 / 34 = 6, so the
    // lead meets its edges exactly.
    sprite->shapes.push_back(Polygon({at(0.f, 0.f), at(12.f, 6.f), at(12.f, -6.f)}, kInk));
    sprite->shapes.push_back(
        Polygon({at(34.f, kHalf), at(130.f, kHalf), at(130.f, -kHalf), at(34.f, -kHalf)}, kPrimary));
    sprite->shapes.push_back(
        Polygon({at(34.f, 4.f), at(130.f, 4.f), at(130.f, -4.f), at(34.f, -4.f)}, kPrimaryDeep));
    sprite->shapes.push_back(
        Polygon({at(130.f, kHalf), at(150.f, kHalf), at(150.f, -kHalf), at(130.f, -kHalf)}, kAccent));
    return sprite;
}

engine::SpritePtr Star(bool on) {
    auto sprite = Named(on ? "StarOn" : "StarOff");
    // The star is smaller than its square and sits slightly low; without this frame the bounds
    // would follow the star instead of kStarSize.
    sprite->shapes.push_back(Box({0.f, 0.f}, {kStarSize, kStarSize}, 0.f, {1.f, 1.f, 1.f, 0.f}));
    engine::VectorShape star = Polygon(StarPoints({0.f, -2.f}, 44.f, 20.f), on ? kStar : kSurface);
    star.outline = on ? kStarDeep : kInkSoft;
    star.outlineWidth = 5.f;
    sprite->shapes.push_back(star);
    return sprite;
}

engine::SpritePtr CloseIcon() {
    auto sprite = RoundButton("CloseIcon");
    constexpr float k = 14.f;
    sprite->shapes.push_back(
        Line({{kFaceCentre.x - k, kFaceCentre.y - k}, {kFaceCentre.x + k, kFaceCentre.y + k}}, 6.f, kInk));
    sprite->shapes.push_back(
        Line({{kFaceCentre.x - k, kFaceCentre.y + k}, {kFaceCentre.x + k, kFaceCentre.y - k}}, 6.f, kInk));
    return sprite;
}

engine::SpritePtr ArrowIcon(bool right) {
    auto sprite = RoundButton(right ? "ArrowRight" : "ArrowLeft");
    // Mirrors the chevron: its point is at x = 10 with the ends at -7 for right, and at -10 with
    // the ends at 7 for left.
    const float s = right ? 1.f : -1.f;
    sprite->shapes.push_back(Line({{kFaceCentre.x - s * 7.f, kFaceCentre.y + 17.f},
                                   {kFaceCentre.x + s * 10.f, kFaceCentre.y},
                                   {kFaceCentre.x - s * 7.f, kFaceCentre.y - 17.f}},
                                  7.f, kInk));
    return sprite;
}

engine::SpritePtr SliderTrack(engine::Vec2 size) {
    auto sprite = Named("SliderTrack");
    sprite->shapes.push_back(Box({0.f, 0.f}, size, size.y * 0.5f, {kInk.r, kInk.g, kInk.b, 0.12f}));
    return sprite;
}

engine::SpritePtr SliderFill(engine::Vec2 size) {
    auto sprite = Named("SliderFill");
    sprite->shapes.push_back(Box({0.f, 0.f}, size, size.y * 0.5f, kAccent));
    return sprite;
}

engine::SpritePtr SliderHandle() {
    auto sprite = Named("SliderHandle");
    sprite->shapes.push_back(Box({0.f, 0.f}, kSliderHandle, 0.f, {1.f, 1.f, 1.f, 0.f}));
    // Gives 28 - 2 = 26. With the circles shifted 4 up and down they cover 52 by 60 of the 56 by
    // 64 handle, which leaves a margin of 2 all round for the outline.
    const float r = kSliderHandle.x * 0.5f - 2.f;
    sprite->shapes.push_back(Circle({0.f, -4.f}, r, kShadow));
    engine::VectorShape face = Circle({0.f, 4.f}, r, kSurface);
    face.outline = kAccent;
    face.outlineWidth = 4.f;
    sprite->shapes.push_back(face);
    return sprite;
}

}  // namespace look
