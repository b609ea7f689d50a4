// Filling and stroking vector shapes: what the triangles cover, holes included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/backends/sdl/coverage_raster.h"
#include "engine/backends/sdl/edge_smoothing.h"
#include "engine/backends/sdl/sprite_mesh.h"
#include "engine/backends/sdl/tessellator.h"

namespace {

using engine::Vec2;

float TriangleArea(Vec2 a, Vec2 b, Vec2 c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
}

float Area(const std::vector<Vec2>& triangles) {
    float sum = 0.f;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        sum += TriangleArea(triangles[i], triangles[i + 1], triangles[i + 2]);
    return sum;
}

bool Covers(const std::vector<Vec2>& triangles, Vec2 p) {
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vec2 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        const float d1 = (p.x - b.x) * (a.y - b.y) - (a.x - b.x) * (p.y - b.y);
        const float d2 = (p.x - c.x) * (b.y - c.y) - (b.x - c.x) * (p.y - c.y);
        const float d3 = (p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y);
        const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
        const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

std::vector<Vec2> Square(float cx, float cy, float half, bool clockwise = false) {
    std::vector<Vec2> s = {
        {cx - half, cy - half}, {cx + half, cy - half}, {cx + half, cy + half}, {cx - half, cy + half}};
    if (clockwise) std::reverse(s.begin(), s.end());
    return s;
}

TEST(Tessellator, FillsConcaveShapesAndLeavesHolesEmpty) {
    struct Case {
        const char* name;
        std::vector<std::vector<Vec2>> paths;
        float area;
        std::vector<Vec2> inside;
        std::vector<Vec2> outside;
    };
    const std::vector<Case> cases = {
        {"L shape",
         {{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}}},
         7.f,
         {{0.5f, 3.5f}, {3.5f, 0.5f}},
         {{2, 2}, {3, 3}}},
        {"square with a hole",
         {Square(0, 0, 2), Square(0, 0, 1)},
         12.f,
         {{1.5f, 0}, {0, -1.5f}},
         {{0, 0}, {0.5f, 0.5f}}},
        // Even-odd: the winding of the inner path does not matter.
        {"hole of the same winding",
         {Square(0, 0, 2), Square(0, 0, 1, true)},
         12.f,
         {{1.5f, 1.5f}},
         {{0, 0}}},
        {"island in a hole",
         {Square(0, 0, 3), Square(0, 0, 2), Square(0, 0, 1)},
         36.f - 16.f + 4.f,
         {{0, 0}, {2.5f, 0}},
         {{1.5f, 0}}},
        {"crossed bow tie",
         {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}},
         2.f,
         {{0.2f, 1.f}, {1.8f, 1.f}},
         {{1.f, 0.2f}, {1.f, 1.8f}}},
        {"degenerate path", {{{0, 0}, {1, 1}}}, 0.f, {}, {{0.5f, 0.5f}}},
    };
    for (const Case& c : cases) {
        const std::vector<Vec2> triangles = engine::TessellateEvenOdd(c.paths);
        EXPECT_EQ(triangles.size() % 3, 0u) << c.name;
        EXPECT_NEAR(Area(triangles), c.area, 1e-3f) << c.name;
        for (Vec2 p : c.inside) EXPECT_TRUE(Covers(triangles, p)) << c.name << " at " << p.x << "," << p.y;
        for (Vec2 p : c.outside) EXPECT_FALSE(Covers(triangles, p)) << c.name << " at " << p.x << "," << p.y;
    }
}

TEST(SpriteMesh, RoundedRectanglesCirclesAndOutlinesCoverTheirShapes) {
    engine::Sprite sprite;
    engine::VectorShape button;
    button.kind = engine::VectorShape::Kind::Rectangle;
    button.center = {1.f, 1.f};
    button.size = {4.f, 2.f};
    button.cornerRadius = 0.5f;
    button.fill = engine::Color{1.f, 0.f, 0.f, 1.f};
    sprite.shapes.push_back(button);
    const engine::SpriteMesh rounded = engine::BuildSpriteMesh(sprite);
    const float corners = (4.f - static_cast<float>(std::numbers::pi)) * 0.25f;  // four corners of r = 0.5
    EXPECT_NEAR(Area(rounded.positions), 8.f - corners, 0.01f);
    EXPECT_FALSE(Covers(rounded.positions, {-0.98f, -0.02f}));  // cut off by the corner
    EXPECT_TRUE(Covers(rounded.positions, {-0.9f, 1.f}));
    ASSERT_EQ(rounded.colors.size(), rounded.positions.size());
    EXPECT_EQ(rounded.colors.front(), (engine::Color{1.f, 0.f, 0.f, 1.f}));

    engine::Sprite ring;
    engine::VectorShape circle;
    circle.kind = engine::VectorShape::Kind::Circle;
    circle.radius = 2.f;
    circle.outline = engine::Color{0.f, 0.f, 1.f, 1.f};
    circle.outlineWidth = 0.5f;
    ring.shapes.push_back(circle);  // an outline without a fill leaves the middle empty
    const engine::SpriteMesh outline = engine::BuildSpriteMesh(ring);
    EXPECT_TRUE(Covers(outline.positions, {2.f, 0.f}));
    EXPECT_TRUE(Covers(outline.positions, {0.f, -2.2f}));
    EXPECT_FALSE(Covers(outline.positions, {0.f, 0.f}));
    EXPECT_FALSE(Covers(outline.positions, {2.4f, 0.f}));
}

TEST(SpriteMesh, ACachedMeshIsBuiltOnceAndDroppedWithItsSprite) {
    engine::SpriteMeshCache cache;
    auto sprite = std::make_shared<engine::Sprite>();
    engine::VectorShape dot;
    dot.kind = engine::VectorShape::Kind::Circle;
    dot.radius = 1.f;
    dot.fill = engine::Color{};
    sprite->shapes.push_back(dot);
    engine::SpritePtr shared = sprite;
    const engine::SpriteMesh* first = &cache.Get(shared);
    EXPECT_GT(first->TriangleCount(), 0u);
    EXPECT_EQ(&cache.Get(shared), first);
    shared.reset();
    sprite.reset();
    cache.DropUnused();
    EXPECT_EQ(cache.Size(), 0u);
}

TEST(SpriteMesh, StrokesJoinRoundAtCornersAndCapRoundAtTheEnds) {
    const Vec2 offDiagonal{0.5f * 0.7071f * 0.9f,
                           0.5f * 0.7071f * 0.9f};  // 90% of the half width, at 45 degrees
    // A right angle: the outer corner is rounded, so a point just inside the circle about the corner is
    // drawn and the square corner beyond it is not.
    engine::SpriteMesh corner;
    engine::AppendStroke({{0.f, 0.f}, {4.f, 0.f}, {4.f, 4.f}}, false, 1.f, engine::Color{}, corner);
    EXPECT_TRUE(Covers(corner.positions, Vec2{4.f, 0.f} + Vec2{offDiagonal.x, -offDiagonal.y}));
    EXPECT_FALSE(Covers(corner.positions, {4.48f, -0.48f}));
    // Round caps at both ends of an open stroke.
    EXPECT_TRUE(Covers(corner.positions, Vec2{0.f, 0.f} - offDiagonal));
    EXPECT_FALSE(Covers(corner.positions, {-0.48f, -0.48f}));
    EXPECT_TRUE(Covers(corner.positions, Vec2{4.f, 4.f} + offDiagonal));

    // A smooth closed curve: its band is covered without gaps, inside and outside edges alike, with
    // far fewer triangles than a disc at every point would take (12 each).
    std::vector<Vec2> circle;
    constexpr int kPoints = 120;
    for (int i = 0; i < kPoints; ++i) {
        const double a = 2.0 * std::numbers::pi * i / kPoints;
        circle.push_back({3.f * static_cast<float>(std::cos(a)), 3.f * static_cast<float>(std::sin(a))});
    }
    engine::SpriteMesh ring;
    engine::AppendStroke(circle, true, 0.4f, engine::Color{}, ring);
    EXPECT_LT(ring.TriangleCount(), static_cast<size_t>(kPoints) * 6);
    for (int i = 0; i < 720; ++i) {
        const double a = 2.0 * std::numbers::pi * i / 720;
        for (const float r : {2.82f, 3.f, 3.18f}) {
            const Vec2 p{r * static_cast<float>(std::cos(a)), r * static_cast<float>(std::sin(a))};
            ASSERT_TRUE(Covers(ring.positions, p)) << "gap at " << p.x << "," << p.y;
        }
    }
    EXPECT_FALSE(Covers(ring.positions, {3.25f, 0.f}));
    EXPECT_FALSE(Covers(ring.positions, {2.75f, 0.f}));
}

}  // namespace

namespace {

uint32_t Alpha(uint32_t argb) {
    return argb >> 24;
}

engine::SpriteMesh::Layer Fill(std::vector<std::vector<Vec2>> paths, engine::Color color) {
    return {engine::SpriteMesh::Layer::Kind::Fill, color, std::move(paths), true, 0.f};
}

// Exact coverage: an edge pixel's alpha is the share of it the shape covers, a hole is empty whichever
// way its path runs, a stroke's joins and segments make one shape, and a see-through colour over an opaque
// one keeps the mix's hue.
TEST(CoverageRaster, EdgePixelsGetTheShareOfThemTheShapeCovers) {
    const engine::Color red{1.f, 0.f, 0.f, 1.f};
    engine::SpriteMesh mesh;
    // A rectangle from (1.25, 1.5) to (5.75, 4) in pixels, with a square hole running the same way.
    mesh.layers.push_back(Fill({{{1.25f, 1.5f}, {5.75f, 1.5f}, {5.75f, 4.f}, {1.25f, 4.f}},
                                {{3.f, 2.f}, {4.f, 2.f}, {4.f, 3.f}, {3.f, 3.f}}},
                               red));
    engine::CoverageRaster raster;
    raster.Reset(8, 6);
    raster.FillMesh(mesh, 1.f, -1.f, 0.f, 0.f);  // y' = 0 - (-1)·y: rows as given
    const uint32_t* px = raster.ToArgb();
    const auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * 8 + static_cast<size_t>(x)]; };
    EXPECT_EQ(at(2, 2), 0xFFFF0000u);
    EXPECT_EQ(Alpha(at(3, 2)), 0u) << "the hole";
    EXPECT_EQ(Alpha(at(0, 2)), 0u);
    EXPECT_NEAR(Alpha(at(1, 2)), 191, 1) << "three quarters of the left column";
    EXPECT_NEAR(Alpha(at(5, 2)), 191, 1) << "and of the right";
    EXPECT_NEAR(Alpha(at(4, 1)), 128, 1) << "half of the top row";
    EXPECT_NEAR(Alpha(at(1, 1)), 96, 1) << "three eighths of a corner";
    EXPECT_EQ(Alpha(at(3, 4)), 0u) << "the bottom edge lies on a pixel boundary";
    EXPECT_EQ(at(1, 2) & 0xFFFFFFu, 0xFF0000u) << "colours are not darkened by coverage";

    // A stroke 2 pixels wide along y = 2 with a right-angled turn: its edge is half covered, its corner
    // (where two segments and the join overlap) covered once.
    engine::SpriteMesh line;
    line.layers.push_back(
        {engine::SpriteMesh::Layer::Kind::Stroke, red, {{{1.f, 2.f}, {6.f, 2.f}, {6.f, 5.f}}}, false, 2.f});
    raster.Reset(8, 8);
    raster.FillMesh(line, 1.f, -1.f, 0.f, 0.f);
    px = raster.ToArgb();
    EXPECT_EQ(Alpha(at(3, 1)), 255u);
    EXPECT_EQ(Alpha(at(3, 2)), 255u);
    EXPECT_EQ(Alpha(at(3, 0)), 0u);
    EXPECT_EQ(Alpha(at(3, 3)), 0u);
    EXPECT_EQ(at(6, 2), 0xFFFF0000u) << "the corner";

    // Half-transparent blue over the stroke: the hue of the mix, fully opaque; over nothing, the blue.
    line.layers.push_back(Fill({{{0.f, 0.f}, {8.f, 0.f}, {8.f, 8.f}, {0.f, 8.f}}}, {0.f, 0.f, 1.f, 0.5f}));
    raster.Reset(8, 8);
    raster.FillMesh(line, 1.f, -1.f, 0.f, 0.f);
    px = raster.ToArgb();
    EXPECT_EQ(at(3, 1), 0xFF800080u);
    EXPECT_EQ(at(0, 7), 0x800000FFu);
}

std::vector<Vec2> Polygon(int n, float radius, float startDegrees = 0.f) {
    std::vector<Vec2> out;
    for (int i = 0; i < n; ++i) {
        const double a = (static_cast<double>(startDegrees) + 360.0 * i / n) * std::numbers::pi / 180.0;
        out.push_back({radius * static_cast<float>(std::cos(a)), radius * static_cast<float>(std::sin(a))});
    }
    return out;
}

// A curve sampled every 30 degrees is refined to a point every step, close to the circle it samples; a
// hexagon, a square and a star keep their corners, and an open path keeps its ends.
TEST(SmoothPath, CurvesAreRefinedAndCornersKept) {
    const std::vector<Vec2> coarse = Polygon(12, 10.f);
    const std::vector<Vec2> fine = engine::SmoothPath(coarse, true, 0.5f);
    EXPECT_GT(fine.size(), 100u);
    for (Vec2 p : fine) EXPECT_NEAR(p.Magnitude(), 10.f, 0.12f);
    for (Vec2 p : coarse) {
        EXPECT_TRUE(std::any_of(fine.begin(), fine.end(), [&](Vec2 q) { return q == p; }))
            << "given points stay";
    }
    for (const std::vector<Vec2>& kept :
         {Polygon(6, 10.f), Polygon(4, 10.f, 45.f),
          std::vector<Vec2>{{0, 10}, {2, 2}, {10, 0}, {2, -2}, {0, -10}, {-2, -2}, {-10, 0}, {-2, 2}}}) {
        EXPECT_EQ(engine::SmoothPath(kept, true, 0.5f).size(), kept.size());
    }
    const std::vector<Vec2> arc =
        engine::SmoothPath({{-10, 0}, {-7, 7}, {0, 10}, {7, 7}, {10, 0}}, false, 0.5f);
    EXPECT_GT(arc.size(), 20u);
    EXPECT_EQ(arc.front(), (Vec2{-10, 0}));
    EXPECT_EQ(arc.back(), (Vec2{10, 0}));
}

}  // namespace
