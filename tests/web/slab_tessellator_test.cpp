// The browser build's polygon filler: its triangles cover exactly the points the even-odd rule fills,
// each point once (a point under two triangles would be blended twice in a see-through fill).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/backends/sdl/tessellator.h"

namespace {

using engine::Vec2;
using Paths = std::vector<std::vector<Vec2>>;

// Casts a ray from p towards larger x and flips the answer at each edge it crosses, over all paths
// together, so a path inside another cuts a hole. For (1, 2) in the 4 by 4 square only the edge at
// x = 4 lies ahead: one flip, inside.
bool EvenOdd(const Paths& paths, Vec2 p) {
    bool inside = false;
    for (const auto& path : paths) {
        if (path.size() < 3) continue;
        // j trails i by one and starts at the last point, so the closing edge is tested without
        // repeating the first point.
        for (size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
            const Vec2 a = path[i];
            const Vec2 b = path[j];
            // Comparing with > at both ends counts a vertex shared by two edges consistently, and
            // rules out level edges before the division by b.y - a.y could be by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
    }
    return inside;
}

// Accepts triangles of either winding: p is outside only when the three side values have mixed
// signs. A point on a shared edge counts for both neighbours, so callers must sample away from
// edges.
int Covering(const std::vector<Vec2>& triangles, Vec2 p) {
    int n = 0;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vec2 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        const auto side = [&](Vec2 u, Vec2 v) {
            return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x);
        };
        const float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
        const bool negative = d1 < 0.f || d2 < 0.f || d3 < 0.f;
        const bool positive = d1 > 0.f || d2 > 0.f || d3 > 0.f;
        if (!(negative && positive)) ++n;
    }
    return n;
}

// The first point is not repeated at the end, and clockwise only negates the angle, which lets a
// ring be tested with its hole wound either way.
std::vector<Vec2> Circle(Vec2 c, float r, int n, bool clockwise = false) {
    std::vector<Vec2> out;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * 3.14159265358979 * (clockwise ? -i : i) / n;
        out.push_back({c.x + r * static_cast<float>(std::cos(a)), c.y + r * static_cast<float>(std::sin(a))});
    }
    return out;
}

struct Case {
    std::string name;
    Paths paths;
};

TEST(SlabTessellator, CoversWhatTheEvenOddRuleFillsEachPointOnce) {
    const std::vector<Case> cases = {
        {"square", {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}}},
        {"concave L", {{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}}}},
        {"five-pointed star (crossing edges, a hole in its middle)",
         {{{0, 3}, {3.5f, -2}, {-4, 1.2f}, {4, 1.2f}, {-3.5f, -2}}}},
        {"ring: a disc with a disc inside, wound alike",
         {Circle({0, 0}, 5, 40), Circle({0.3f, 0.2f}, 2, 24)}},
        {"ring wound the other way", {Circle({0, 0}, 5, 40), Circle({0, 0}, 2, 24, true)}},
        {"overlapping squares (the overlap is a hole)",
         {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}, {{2, 2}, {5, 2}, {5, 5}, {2, 5}}}},
        {"bow tie", {{{0, 0}, {4, 4}, {4, 0}, {0, 4}}}},
        {"level and repeated points", {{{0, 0}, {2, 0}, {2, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}}}},
        {"a path of two points adds nothing", {{{0, 0}, {4, 4}}, {{1, 1}, {3, 1}, {3, 3}}}},
    };
    for (const Case& c : cases) {
        const std::vector<Vec2> triangles = engine::TessellateEvenOdd(c.paths);
        ASSERT_EQ(triangles.size() % 3, 0u) << c.name;
        for (size_t i = 0; i < triangles.size(); i += 3) {
            const Vec2 a = triangles[i], b = triangles[i + 1], d = triangles[i + 2];
            // This is twice the signed area. The sampling below cannot notice a flat triangle,
            // since its three side values sum to zero and so have mixed signs for any point off
            // its line.
            ASSERT_NE((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x), 0.f)
                << c.name << ": a line, not a triangle";
        }
        int filled = 0;
        // Samples off any vertex or edge of these shapes (the steps are no simple fraction).
        for (float y = -6.03f; y < 6.f; y += 0.137f) {
            // The grid reaches about one unit beyond the shapes, which stay within -5 to 5, so
            // triangles spilling outside are caught too.
            for (float x = -6.07f; x < 6.f; x += 0.131f) {
                const Vec2 p{x, y};
                const bool inside = EvenOdd(c.paths, p);
                const int n = Covering(triangles, p);
                // A count of 0 inside is a gap, 2 or more is an overlap, and 1 outside is a spill
                // or a filled hole.
                ASSERT_EQ(n, inside ? 1 : 0) << c.name << " at (" << x << ", " << y << ")";
                filled += inside ? 1 : 0;
            }
        }
        if (c.paths.front().size() > 2) {
            EXPECT_GT(filled, 0) << c.name;
        }
    }
}

}  // namespace
