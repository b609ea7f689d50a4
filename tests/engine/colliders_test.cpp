/*
 * Checks that points are judged inside or outside 2D shapes, first on the bare polygon and then on
 * colliders placed in a scene. The polygon tests call Build and then ask Contains about
 * hand-picked points, or about random ones compared with a plain even-odd reference. The collider
 * tests go through Placed, whose turned, doubled and shifted parent makes a missed step of the
 * world-to-local conversion show. There the answer depends on the enabled and active state, the
 * transform and the offset as well as on the shape.
 */
#include "platform/colliders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "common/even_odd_reference.h"
#include "common/test_world.h"
#include "engine/colliders/prepared_polygon.h"

namespace {

using engine::Vec2;
using Paths = std::vector<std::vector<Vec2>>;

/// A U with a square hole in its base and an island inside the hole.
Paths UWithHoleAndIsland() {
    // The hole winds the same way as the outer path and the island the opposite way, so a rule
    // that added up winding would fill the hole. Even-odd counts enclosing paths: (0.6, 0.6) lies
    // within two and is outside, (1, 1) within three and is inside.
    return {{{0, 0}, {6, 0}, {6, 6}, {4, 6}, {4, 2}, {2, 2}, {2, 6}, {0, 6}},
            {{0.5f, 0.5f}, {1.5f, 0.5f}, {1.5f, 1.5f}, {0.5f, 1.5f}},
            {{0.8f, 0.8f}, {0.8f, 1.2f}, {1.2f, 1.2f}, {1.2f, 0.8f}}};
}

TEST(PreparedPolygon, EvenOddWithHolesAndEdgesInside) {
    engine::PreparedPolygon polygon;
    polygon.Build(UWithHoleAndIsland());
    struct Case {
        Vec2 p;
        bool inside;
        const char* what;
    };
    // Points on an edge or vertex count as inside, even on the hole's edge, while (6.001, 3) sets
    // a limit: the tolerance must stay below a thousandth.
    const Case cases[] = {
        {{3, 1}, true, "in the base"},
        {{5, 5}, true, "in the right arm"},
        {{3, 4}, false, "in the notch"},
        {{3, 6}, false, "on the notch's open top"},
        {{0.6f, 0.6f}, false, "in the hole"},
        {{1, 1}, true, "on the island inside the hole"},
        {{1, 2}, true, "level with the notch's floor: the ray runs along a horizontal edge"},
        {{5, 2}, true, "right of the notch's floor, level with it"},
        {{0, 3}, true, "on the outer edge"},
        {{3, 2}, true, "on the notch's floor"},
        {{4, 4}, true, "on the notch's wall"},
        {{4, 6}, true, "on a vertex"},
        {{0.5f, 1.f}, true, "on the hole's edge"},
        {{6.001f, 3}, false, "just outside"},
        {{-1, -1}, false, "outside the box"},
    };
    for (const Case& c : cases) EXPECT_EQ(polygon.Contains(c.p), c.inside) << c.what;
}

TEST(PreparedPolygon, RaysThroughVerticesCountOnceAndRoundingOntoAnEdgeStaysInside) {
    engine::PreparedPolygon diamond;
    diamond.Build({{{0, 0}, {2, -2}, {4, 0}, {2, 2}}});
    // One edge at (4, 0) lies above the ray and one below, so the vertex has to add one crossing.
    // At (2, 2) both lie below, so there it has to add an even number.
    EXPECT_TRUE(diamond.Contains({1, 0}));  // the ray leaves through the side vertex (4, 0)
    EXPECT_TRUE(diamond.Contains({3, 0}));
    EXPECT_FALSE(diamond.Contains({1, 2}));  // level with the top vertex, left of it
    EXPECT_FALSE(diamond.Contains({0.5f, -1.6f}));

    // A point computed to lie on a sloped edge lands a rounding step beside it, on the outer side.
    const Vec2 a{0.1f, 0.7f}, b{3.3f, 1.9f};
    engine::PreparedPolygon wedge;
    wedge.Build({{a, b, {0.1f, 3.f}}});
    // The point works out at about (1.06, 1.06). The second one is shifted about 0.013 away from
    // the edge, well past rounding.
    EXPECT_TRUE(wedge.Contains(a + (b - a) * 0.3f));
    EXPECT_FALSE(wedge.Contains(a + (b - a) * 0.3f + Vec2{0.01f, -0.01f}));
}

TEST(PreparedPolygon, DegeneratePathsEncloseNothing) {
    engine::PreparedPolygon polygon;
    // The next two queries lie on the two-point path, so the rule that edge points are inside must
    // not reach a path without area.
    polygon.Build({{{0, 0}, {1, 1}}, {}});
    EXPECT_FALSE(polygon.Contains({0, 0}));
    EXPECT_FALSE(polygon.Contains({0.5f, 0.5f}));
    polygon.Build({});
    EXPECT_FALSE(polygon.Contains({0, 0}));
}

// Gives infinity when there are no edges. The modulo joins the last point to the first, and
// neighbouring points must differ because the squared edge length is a divisor.
float DistanceToEdges(const Paths& paths, Vec2 p) {
    float best = INFINITY;
    for (const auto& path : paths) {
        for (size_t i = 0; i < path.size(); ++i) {
            const Vec2 a = path[i], b = path[(i + 1) % path.size()];
            const Vec2 d = b - a;
            // The clamp keeps the nearest point on the edge: for (0, 0) to (4, 0) and p = (5, 1),
            // t is 20 / 16 = 1.25, cut to 1, and the distance runs to (4, 0).
            const float t = engine::Clamp01(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / d.SqrMagnitude());
            best = std::min(best, engine::Distance(p, a + d * t));
        }
    }
    return best;
}

TEST(PreparedPolygon, AgreesWithThePlainTestOnAJaggedStarWithAHole) {
    std::mt19937 gen(12345);
    std::uniform_real_distribution<float> radius(1.f, 4.f);
    Paths paths(2);
    for (int i = 0; i < 40; ++i) {
        const float angle = static_cast<float>(i) * 2.f * 3.14159265f / 40.f;
        // Odd vertices sit at radius 0.5 to 2 and even ones at 1 to 4. The hole's corners are
        // about 0.42 from the centre, so it stays inside the star.
        const float r = (i % 2 ? 0.5f : 1.f) * radius(gen);
        paths[0].push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    paths[1] = {{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.3f, 0.3f}, {-0.3f, 0.3f}};
    engine::PreparedPolygon polygon;
    polygon.Build(paths);
    EXPECT_GT(polygon.BandCount(), 8);  // the queries below run through many bands

    std::uniform_real_distribution<float> coord(-4.5f, 4.5f);
    int checked = 0, inside = 0;
    for (int i = 0; i < 20000; ++i) {
        const Vec2 p{coord(gen), coord(gen)};
        if (DistanceToEdges(paths, p) < 1e-3f) continue;  // where the tolerance decides
        const bool expected = EvenOddReference(paths, p);
        ASSERT_EQ(polygon.Contains(p), expected) << p.x << ", " << p.y;
        ++checked;
        inside += expected ? 1 : 0;
    }
    EXPECT_GT(checked, 19000);
    EXPECT_GT(inside, 2000);
}

/// Colliders on a child of a turned, scaled and moved parent, as a level places them.
struct Placed {
    TestWorld t;
    engine::SceneObject& parent = t.scene().CreateObject("Level");
    engine::SceneObject& object = parent.CreateChild("Area");

    // Maps a local (x, y) to world (5 - 2y, 5 + 2x): doubled, turned a quarter, then moved. The
    // numbers in the collider tests follow from this.
    Placed() {
        parent.transform().SetLocalPosition({5.f, 5.f, 0.f});
        parent.transform().SetLocalRotation(engine::Quaternion::FromZDegrees(90.f));
        parent.transform().SetLocalScale({2.f, 2.f, 1.f});
    }
};

TEST(Colliders, ShapesAreTestedInTheirObjectsSpaceWithTheOffsetRemoved) {
    Placed w;
    auto& circle = w.object.AddComponent<engine::CircleCollider2D>();
    circle.radius = 1.f;
    circle.offset = {1.f, 0.f};  // its centre lands on (5, 7), radius 2
    EXPECT_TRUE(circle.OverlapPoint({5.f, 8.9f}));
    EXPECT_FALSE(circle.OverlapPoint({5.f, 9.1f}));
    EXPECT_TRUE(circle.OverlapPoint({6.9f, 7.f}));
    EXPECT_FALSE(circle.OverlapPoint({7.1f, 7.f}));

    auto& box = w.object.AddComponent<engine::BoxCollider2D>();
    box.size = {2.f, 1.f};  // turned a quarter: 2 wide and 4 high
    EXPECT_TRUE(box.OverlapPoint({5.9f, 6.9f}));
    EXPECT_FALSE(box.OverlapPoint({6.1f, 5.f}));
    EXPECT_FALSE(box.OverlapPoint({5.f, 7.1f}));

    auto& polygon = w.object.AddComponent<engine::PolygonCollider2D>();
    polygon.SetPaths({{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    polygon.offset = {-1.f, 0.f};  // local [-1, 0] x [0, 1]: world x [3, 5], y [3, 5]
    // (4, 4) is local (-0.5, 0.5); taking the offset away gives (0.5, 0.5), the middle of the
    // square. (3, 5) becomes its corner (1, 1).
    EXPECT_TRUE(polygon.OverlapPoint({4.f, 4.f}));
    EXPECT_TRUE(polygon.OverlapPoint({3.f, 5.f}));
    EXPECT_FALSE(polygon.OverlapPoint({5.5f, 4.f}));

    w.parent.transform().SetLocalPosition({0.f, 0.f, 0.f});  // the cached inverse follows
    EXPECT_FALSE(polygon.OverlapPoint({4.f, 4.f}));
    EXPECT_TRUE(polygon.OverlapPoint({-1.f, -1.f}));
}

TEST(Colliders, DisabledOrHiddenCollidersContainNothing) {
    Placed w;
    auto& circle = w.object.AddComponent<engine::CircleCollider2D>();
    const Vec2 centre{5.f, 5.f};
    EXPECT_TRUE(circle.OverlapPoint(centre));
    circle.SetEnabled(false);
    EXPECT_FALSE(circle.OverlapPoint(centre));
    circle.SetEnabled(true);
    w.parent.SetActive(false);
    EXPECT_FALSE(circle.OverlapPoint(centre));
    w.parent.SetActive(true);
    EXPECT_TRUE(circle.OverlapPoint(centre));
}

TEST(Colliders, WorldBoundsFollowTheTransformAndOffset) {
    Placed w;
    auto& polygon = w.object.AddComponent<engine::PolygonCollider2D>();
    polygon.SetPaths(UWithHoleAndIsland());
    polygon.offset = {1.f, 0.f};
    // Local x [1, 7], y [0, 6]; turned: x [-6, 0], y [1, 7]; doubled and moved.
    const engine::Rect b = polygon.WorldBounds();
    // x and y are the lowest corner: x runs from -12 + 5 to 0 + 5, y from 2 + 5 to 14 + 5.
    EXPECT_FLOAT_EQ(b.x, -7.f);
    EXPECT_FLOAT_EQ(b.y, 7.f);
    EXPECT_FLOAT_EQ(b.width, 12.f);
    EXPECT_FLOAT_EQ(b.height, 12.f);

    auto& circle = w.object.AddComponent<engine::CircleCollider2D>();
    const engine::Rect c = circle.WorldBounds();
    EXPECT_FLOAT_EQ(c.x, 4.f);
    EXPECT_FLOAT_EQ(c.width, 2.f);
}

}  // namespace
