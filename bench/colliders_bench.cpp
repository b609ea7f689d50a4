// Point queries on colliders, as the area checker makes them for every drawn point.
// Targets: a 40-vertex concave polygon <= 50 ns for points inside its bounding box and <= 5 ns outside it;
// a circle <= 5 ns. The plain even-odd loop over the same polygon is measured beside them for comparison.
// Queries go through OverlapPoint on a collider under a turned, scaled parent, as in a level, on 4096
// points drawn at random (inside the polygon's world bounding box, or beside it).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "common/allocation_counter.h"
#include "common/even_odd_reference.h"
#include "common/test_world.h"
#include "platform/colliders.h"

namespace {

using engine::Vec2;

constexpr size_t kPoints = 4096;  // more than a branch predictor remembers

std::vector<std::vector<Vec2>> Star40() {
    std::vector<Vec2> path;
    for (int i = 0; i < 40; ++i) {
        const float angle = static_cast<float>(i) * 2.f * 3.14159265f / 40.f;
        const float r = i % 2 ? 1.2f : 3.f;
        path.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return {path};
}

struct Level {
    TestWorld t;
    engine::SceneObject& parent = t.scene().CreateObject("Level");
    engine::SceneObject& area = parent.CreateChild("Area");

    Level() {
        parent.transform().SetLocalPosition({2.f, -1.f, 0.f});
        parent.transform().SetLocalRotation(engine::Quaternion::FromZDegrees(15.f));
        parent.transform().SetLocalScale({1.5f, 1.5f, 1.f});
        area.transform().SetLocalPosition({0.5f, 0.5f, 0.f});
    }
};

std::vector<Vec2> PointsIn(const engine::Rect& r, bool inside) {
    std::mt19937 gen(99);
    std::uniform_real_distribution<float> u(0.f, 1.f);
    std::vector<Vec2> points;
    while (points.size() < kPoints) {
        Vec2 p{r.x + u(gen) * r.width, r.y + u(gen) * r.height};
        if (!inside) p = p + Vec2{u(gen) < 0.5f ? -r.width : r.width, 0.f};  // beside the box
        points.push_back(p);
    }
    return points;
}

template <class Query>
void RunQueries(benchmark::State& state, const std::vector<Vec2>& points, Query query) {
    size_t i = 0;
    int hits = 0;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        hits += query(points[i]) ? 1 : 0;
        i = (i + 1) & (kPoints - 1);
    }
    benchmark::DoNotOptimize(hits);
    state.counters["allocs_per_iter"] =
        static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
}

void BM_PolygonInsideBox(benchmark::State& state) {
    Level level;
    auto& polygon = level.area.AddComponent<engine::PolygonCollider2D>();
    polygon.SetPaths(Star40());
    polygon.offset = {0.25f, -0.25f};
    const auto points = PointsIn(polygon.WorldBounds(), true);
    RunQueries(state, points, [&](Vec2 p) { return polygon.OverlapPoint(p); });
}
BENCHMARK(BM_PolygonInsideBox);

void BM_PolygonOutsideBox(benchmark::State& state) {
    Level level;
    auto& polygon = level.area.AddComponent<engine::PolygonCollider2D>();
    polygon.SetPaths(Star40());
    const auto points = PointsIn(polygon.WorldBounds(), false);
    RunQueries(state, points, [&](Vec2 p) { return polygon.OverlapPoint(p); });
}
BENCHMARK(BM_PolygonOutsideBox);

// The same through the base class, with the type hidden from the compiler: a caller holding any collider.
void BM_PolygonOutsideBoxThroughBase(benchmark::State& state) {
    Level level;
    auto& polygon = level.area.AddComponent<engine::PolygonCollider2D>();
    polygon.SetPaths(Star40());
    const auto points = PointsIn(polygon.WorldBounds(), false);
    const engine::Collider2D* collider = &polygon;
    benchmark::DoNotOptimize(collider);
    RunQueries(state, points, [&](Vec2 p) { return collider->OverlapPoint(p); });
}
BENCHMARK(BM_PolygonOutsideBoxThroughBase);

void BM_Circle(benchmark::State& state) {
    Level level;
    auto& circle = level.area.AddComponent<engine::CircleCollider2D>();
    circle.radius = 2.f;
    const auto points = PointsIn(circle.WorldBounds(), true);
    RunQueries(state, points, [&](Vec2 p) { return circle.OverlapPoint(p); });
}
BENCHMARK(BM_Circle);

// The comparison: the textbook loop over every edge, in local space, for the same points.
void BM_PlainEvenOddLoopInsideBox(benchmark::State& state) {
    Level level;
    auto& polygon = level.area.AddComponent<engine::PolygonCollider2D>();
    polygon.SetPaths(Star40());
    auto points = PointsIn(polygon.WorldBounds(), true);
    for (Vec2& p : points) p = level.area.transform().WorldToLocal().Apply2D(p);
    const auto paths = Star40();
    RunQueries(state, points, [&](Vec2 p) { return EvenOddReference(paths, p); });
}
BENCHMARK(BM_PlainEvenOddLoopInsideBox);

}  // namespace

BENCHMARK_MAIN();
