// Reading a level on the loader's worker: parse and prepare a generated level of 200 shapes (target
// <= 2 ms), the same from its file, and building it into a scene on the main thread.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "common/allocation_counter.h"
#include "common/temp_store.h"
#include "common/test_world.h"
#include "engine/assets/level_file.h"
#include "root/template_components.h"

namespace {

using json = nlohmann::json;

/// A level whose art is `shapes` sprites, one shape each, cycling through the four kinds.
std::string GeneratedLevel(int shapes) {
    json art = json::array();
    for (int i = 0; i < shapes; ++i) {
        // Shapes fill rows of 20 from the bottom left, 0.4 apart across and 1.4 apart upwards.
        // Shape 27, for example, is column 7 of row 1, so x = -4 + 7 * 0.4 = -1.2 and y = -7 + 1.4
        // = -5.6. With 200 shapes there are ten rows, the top one at y = 5.6.
        const float x = -4.f + static_cast<float>(i % 20) * 0.4f;
        const float y = -7.f + static_cast<float>(i / 20) * 1.4f;
        json shape;
        switch (i % 4) {
            case 0:
                // The fourth point, (0.15, 0.1), cuts a notch into the top edge, so this outline
                // is concave, unlike the circles and rectangles.
                shape = {{"kind", "polygon"},
                         {"paths", {{{0, 0}, {0.3, 0}, {0.3, 0.3}, {0.15, 0.1}, {0, 0.3}}}}};
                break;
            case 1:
                shape = {{"kind", "circle"}, {"radius", 0.15}};
                break;
            case 2:
                shape = {{"kind", "rectangle"}, {"size", {0.3, 0.2}}, {"cornerRadius", 0.05}};
                break;
            default:
                shape = {{"kind", "polyline"}, {"points", {{0, 0}, {0.1, 0.2}, {0.3, 0.1}}}, {"width", 0.05}};
                break;
        }
        // The shared keys go in after the switch because each case assigns a whole new object to
        // `shape`, which would drop keys set before it.
        shape["fill"] = "#336699";
        shape["outline"] = "#000000";
        shape["outlineWidth"] = 0.02;
        art.push_back({{"name", "Shape" + std::to_string(i)},
                       {"position", {x, y}},
                       {"components",
                        {{{"type", "SpriteRenderer"},
                          {"sprite", {{"shapes", {shape}}}},
                          {"sortingLayer", "Level"},
                          {"sortingOrder", i}}}}});
    }
    // The paths in here name objects of this same document: `partToDraw` needs at least one shape,
    // since Shape0 must exist under Art, and every area path leads to the one Space object, which
    // carries the collider and the three holder components together.
    const json doc = {
        {"format", "inkling-level"},
        {"version", 1},
        {"root",
         {{"name", "Generated"},
          {"components",
           {{{"type", "LevelData"},
             {"partToDraw", "Art/Shape0"},
             {"areasHolder", "Areas"},
             {"hintHolder", "Hint"},
             {"solution", {{0, 0}, {1, 1}}}}}},
          {"children",
           {{{"name", "Art"}, {"children", art}},
            {{"name", "Areas"},
             {"components",
              {{{"type", "AreasHolder"},
                {"TrueSpaceHolder", "Areas/Space"},
                {"trueAreasHolder", "Areas/Space"},
                {"blockAreasHolder", "Areas/Space"}}}},
             {"children",
              {{{"name", "Space"},
                {"components",
                 {{{"type", "PolygonCollider2D"}, {"paths", {{{-4, -4}, {4, -4}, {4, 4}, {-4, 4}}}}},
                  {{"type", "TrueSpaceHolder"}, {"trueSpace", "Areas/Space"}},
                  {{"type", "TrueAreasHolder"}, {"trueAreas", {"Areas/Space"}}},
                  {{"type", "BlockAreasHolder"}}}}}}}},
            {{"name", "Hint"}, {"active", false}, {"components", {{{"type", "HintHolder"}}}}}}}}}};
    return doc.dump();
}

const engine::ComponentRegistry& Registry() {
    // Built on the first call and kept until the program ends, so the pointer that callers put in
    // the parse options stays valid and later calls skip the registration.
    static const engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        RegisterTemplateComponents(r);
        return r;
    }();
    return registry;
}

void BM_ParseAndPrepareLevelOf200Shapes(benchmark::State& state) {
    // Generated once before the loop, so building and dumping the JSON stays out of the timing.
    const std::string text = GeneratedLevel(200);
    for (auto _ : state) {
        // `r` lives for one iteration, so freeing the parsed level is part of the measured time.
        engine::LevelFileResult r = engine::ParseLevelFile(text, {&Registry(), {}});
        if (!r.level) state.SkipWithError(r.problems.front().Text().c_str());
        benchmark::DoNotOptimize(r.level);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseAndPrepareLevelOf200Shapes)->Unit(benchmark::kMicrosecond);

/// What the loader's worker does: the file read from disk (the page cache, here), then parsed and prepared.
void BM_ReadLevelFileOf200Shapes(benchmark::State& state) {
    const TempDir dir;
    const std::filesystem::path path = dir.File("level.json");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loop first reads it.
    std::ofstream(path, std::ios::binary) << GeneratedLevel(200);
    for (auto _ : state) {
        engine::LevelFileResult r = engine::ReadLevelFile(path, {&Registry(), {}});
        if (!r.level) state.SkipWithError(r.problems.front().Text().c_str());
        benchmark::DoNotOptimize(r.level);
    }
}
BENCHMARK(BM_ReadLevelFileOf200Shapes)->Unit(benchmark::kMicrosecond);

void BM_InstantiateLevelOf200Shapes(benchmark::State& state) {
    // Parsed once, untimed; every iteration instantiates this same level.
    const engine::LevelFileResult r = engine::ParseLevelFile(GeneratedLevel(200), {&Registry(), {}});
    TestWorld t;
    for (auto _ : state) {
        engine::SceneObject& level = t.world.Instantiate(*r.level);
        // Removing the level is left out of the timing, but it has to happen in each iteration, or
        // levels would pile up in the world and later iterations would run in a fuller one.
        state.PauseTiming();
        t.world.Destroy(level);
        t.world.RunDeferredDestroys();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateLevelOf200Shapes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
