// The stroke judge's frame: DrawManager's per-frame step with the area checker, while the player drags 2
// world units per frame across a level with a true space, 5 targets and 10 blocks, each a 40-vertex polygon.
// Targets: <= 2 us per frame and no heap allocation per frame (allocs_per_frame).
//
// And a whole game frame while the player draws a long stroke on the first level (the stroke judge, the
// hub, the trail, its particles and the pencil, headless): no heap allocation per frame once a stroke as
// long has been drawn before (the trail keeps its capacity from stroke to stroke).
//
// A stroke drags along y = 0 from x = -4 to 4 and back (8 frames), crossing four of the targets, then the
// pointer is lifted for one frame: the stroke misses the fifth target, so that frame judges it lost and
// resets the checker (the targets are enabled again and the next stroke counts them anew). The blocks lie
// off the path, so no call is cut short.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "common/allocation_counter.h"
#include "common/game_under_test.h"
#include "common/test_player_data.h"
#include "common/test_world.h"
#include "core/data_manager.h"
#include "core/event_manager.h"
#include "gameplay/draw_manager.h"
#include "levels/areas_holder.h"
#include "levels/level_data.h"
#include "platform/colliders.h"
#include "platform/render.h"

namespace {

using engine::Vec2;

/// A closed 40-vertex path around the origin: a star alternating between two radii (the inner radius
/// equal to the outer gives a near-circle).
std::vector<std::vector<Vec2>> Polygon40(float outer, float inner) {
    std::vector<Vec2> path;
    for (int i = 0; i < 40; ++i) {
        const float angle = static_cast<float>(i) * 2.f * 3.14159265f / 40.f;
        const float r = i % 2 ? inner : outer;
        path.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return {path};
}

struct BenchLevel {
    TestWorld t;
    EventManager hub;
    TestPlayerData player{hub};
    DataManager& data = player.data;
    DrawManager* draw = nullptr;

    engine::PolygonCollider2D& Area(engine::SceneObject& parent, Vec2 at, float outer, float inner) {
        engine::SceneObject& o = parent.CreateChild("Area");
        o.transform().SetLocalPosition({at.x, at.y, 0.f});
        auto& polygon = o.AddComponent<engine::PolygonCollider2D>();
        polygon.SetPaths(Polygon40(outer, inner));
        return polygon;
    }

    BenchLevel() {
        hub.Init();
        t.scene().CreateObject("Main Camera").AddComponent<engine::Camera>();

        engine::SceneObject& root = t.scene().CreateObject("Level");
        LevelData& level = root.AddComponent<LevelData>();
        engine::SceneObject& areas = root.CreateChild("Areas");
        AreasHolder& holder = areas.AddComponent<AreasHolder>();
        auto& space = areas.AddComponent<TrueSpaceHolder>();
        space.trueSpace = Area(areas, {0.f, 0.f}, 7.f, 6.5f);
        auto& targets = areas.AddComponent<TrueAreasHolder>();
        for (Vec2 at : {Vec2{-3.f, 0.f}, Vec2{-1.f, 0.f}, Vec2{1.f, 0.f}, Vec2{3.f, 0.f}, Vec2{0.f, 2.f}}) {
            targets.trueAreas.emplace_back(Area(areas, at, 0.6f, 0.3f));
        }
        auto& blocks = areas.AddComponent<BlockAreasHolder>();
        for (int i = 0; i < 10; ++i) {
            const float x = -4.f + static_cast<float>(i % 5) * 2.f;
            blocks.blockAreas.emplace_back(Area(areas, {x, i < 5 ? -3.f : 4.f}, 0.8f, 0.4f));
        }
        holder.TrueSpaceHolder = space;
        holder.trueAreasHolder = targets;
        holder.blockAreasHolder = blocks;
        level.areasHolder = holder;

        engine::SceneObject& judge = t.scene().CreateObject("DrawManager");
        draw = &judge.AddComponent<DrawManager>(data, hub);
        draw->Init();
        data.currentLevelData = level;
        hub.levelEvents->OnLevelInstantiated.Raise();
        t.RunFrames(1);  // the level's components start, as they have by the time anyone draws
        data.IsActivePlaying = true;
    }
};

void BM_DrawManagerFrameWhileDragging(benchmark::State& state) {
    BenchLevel b;
    const engine::Camera& camera = *engine::Camera::FindMain(b.t.world);
    // One stroke: 9 frames, the last with the pointer up.
    std::vector<Vec2> screen;
    for (float x : {-4.f, -2.f, 0.f, 2.f, 4.f, 2.f, 0.f, -2.f}) {
        screen.push_back(camera.WorldToScreenPoint({x, 0.f, 0.f}).xy());
    }
    const size_t strokeFrames = screen.size() + 1;
    size_t frame = 0;
    int won = 0;
    b.hub.levelEvents->OnLevelWon.Subscribe([&won] { ++won; });
    const auto runFrame = [&] {
        const bool held = frame < screen.size();
        b.t.input.Feed(held, held ? screen[frame] : screen.back());
        b.data.pointerInInteractableArea = held;
        b.draw->Update();
        frame = frame + 1 == strokeFrames ? 0 : frame + 1;
    };
    // Allocations are counted over whole strokes outside the timed loop, so the benchmark library's own
    // bookkeeping does not blur them.
    constexpr int kCountedStrokes = 1000;
    for (size_t i = 0; i < strokeFrames; ++i) runFrame();
    bench::AllocationScope allocations;
    for (size_t i = 0; i < kCountedStrokes * strokeFrames; ++i) runFrame();
    const uint64_t allocated = allocations.Count();
    for (auto _ : state) runFrame();
    if (won != 0) state.SkipWithError("a stroke won: the benchmark no longer measures what it says");
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocated) / static_cast<double>(kCountedStrokes * strokeFrames);
}
BENCHMARK(BM_DrawManagerFrameWhileDragging);

void BM_GameFrameWhileDrawingALongStroke(benchmark::State& state) {
    GameUnderTest g;
    g.game().Events().SetObserver(nullptr);  // the test journal records every raise; a player's game has none
    if (!g.RunUntil([&] { return g.game().Data().IsActivePlaying; }, 300)) {
        state.SkipWithError("no level started");
        return;
    }
    g.RunFrames(30);
    const engine::Camera& camera = *engine::Camera::FindMain(g.world());
    // Round and round a circle of radius 2, 0.06 world units a frame: a trail point every frame.
    const auto at = [&](int frame) {
        const float a = 0.03f * static_cast<float>(frame);
        return camera.WorldToScreenPoint({2.f * std::cos(a), -1.f + 2.f * std::sin(a), 0.f}).xy();
    };
    constexpr int kWarmUpFrames = 1200;
    g.Press(at(0));
    for (int f = 1; f < kWarmUpFrames; ++f) g.MoveTo(at(f));
    g.Release();
    g.RunFrames(5);
    int frame = 0;
    g.Press(at(frame++));
    while (frame < 60) g.MoveTo(at(frame++));
    constexpr int kCountedFrames = 600;
    bench::AllocationScope allocations;
    for (int i = 0; i < kCountedFrames; ++i) g.MoveTo(at(frame++));
    const uint64_t allocated = allocations.Count();
    const auto* trail = g.scene().Find("Trail")->GetComponent<engine::TrailRenderer>();
    const size_t points = trail->Points().size();
    for (auto _ : state) g.MoveTo(at(frame++));
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / kCountedFrames;
    state.counters["trail_points"] = static_cast<double>(points);
}
BENCHMARK(BM_GameFrameWhileDrawingALongStroke)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
