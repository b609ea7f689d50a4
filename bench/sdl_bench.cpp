// The desktop renderer: CPU time per frame of a typical level at 720x1280 with the renderer SDL picks
// offscreen, drawn whole every frame (target <= 4 ms) and still (nothing changed: nothing drawn); a level
// of 1,000 shapes; and memory across 1,000 and 3,000 level changes, each measured in a process of its
// own after a fixed warm-up, so what earlier benchmarks freed does not hide growth, as the rise of the
// floor of the heap in use and of the resident memory from the first quarter of the changes to the last.
// The run exits with 1 when the heap's floor rose by more than kMaxGrowthKb, or the resident one of the
// generated levels did.
//
// And what a stroke adds to a frame of the game, on the first level: the finger up; held at the end of a
// short stroke (20 trail points, its sparks and the pencil); held at the end of a long one (600 points,
// rows across the whole screen). Target: the long stroke <= 0.5 ms more than the short one, and no
// allocation per frame that the finger up does not make.
//
// The level is built the way level files build theirs: a picture of vector sprites (concave outlines,
// holes, circles, strokes) under the main camera, the HUD canvas with the caption, a rounded next button
// and two icon buttons, a trail being drawn and a particle burst.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "common/allocation_counter.h"
#include "engine/backends/sdl/game_on_screen.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "engine/core/frame_loop.h"
#include "engine/system/error_logs.h"
#include "engine/system/seeded_random.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "ui/look.h"

namespace {

using engine::Color;
using engine::Vec2;

std::vector<Vec2> Star(Vec2 c, float outer, float inner, int points) {
    std::vector<Vec2> path;
    for (int i = 0; i < points * 2; ++i) {
        const double a = std::numbers::pi * i / points;
        const float r = i % 2 ? inner : outer;
        path.push_back(
            {c.x + r * static_cast<float>(std::cos(a)), c.y + r * static_cast<float>(std::sin(a))});
    }
    return path;
}

std::vector<Vec2> Blob(Vec2 c, float r, int n, float wobble) {
    std::vector<Vec2> path;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * std::numbers::pi * i / n;
        const float rr = r * (1.f + wobble * static_cast<float>(std::sin(5.0 * a)));
        path.push_back(
            {c.x + rr * static_cast<float>(std::cos(a)), c.y + rr * static_cast<float>(std::sin(a))});
    }
    return path;
}

// Fresh sprites for every level, as a loaded level file has its own.
engine::SceneObject& BuildLevel(engine::Scene& scene, int number) {
    engine::SceneObject& level = scene.CreateObject("Level " + std::to_string(number));
    const auto add = [&](const char* name, std::vector<engine::VectorShape> shapes, Vec2 at, int order) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = name;
        sprite->shapes = std::move(shapes);
        engine::SceneObject& o = level.CreateChild(name);
        o.transform().SetLocalPosition({at.x, at.y, 0.f});
        auto& r = o.AddComponent<engine::SpriteRenderer>();
        r.sprite = std::move(sprite);
        r.sortingLayerId = 2;
        r.sortingOrder = order;
    };
    engine::VectorShape body;
    body.kind = engine::VectorShape::Kind::Polygon;
    body.paths = {Blob({0, 0}, 3.f, 160, 0.12f), Blob({0, 0}, 1.4f, 80, 0.05f)};  // a ring with a hole
    body.fill = Color{0.98f, 0.82f, 0.45f, 1.f};
    body.outline = look::kInk;
    body.outlineWidth = 0.08f;
    add("Body", {body}, {0.f, 0.5f}, 0);
    for (int i = 0; i < 6; ++i) {
        engine::VectorShape star;
        star.kind = engine::VectorShape::Kind::Polygon;
        star.paths = {Star({0, 0}, 0.7f, 0.3f, 5 + i)};
        star.fill = Color{0.4f + 0.1f * static_cast<float>(i), 0.6f, 0.9f, 1.f};
        star.outline = look::kInk;
        star.outlineWidth = 0.05f;
        add("Star", {star}, {-3.f + 1.2f * static_cast<float>(i), 4.5f}, 1 + i);
    }
    for (int i = 0; i < 4; ++i) {
        engine::VectorShape dot;
        dot.kind = engine::VectorShape::Kind::Circle;
        dot.radius = 0.5f;
        dot.fill = look::kAccent;
        dot.outline = look::kInk;
        dot.outlineWidth = 0.06f;
        add("Dot", {dot}, {-2.5f + 1.7f * static_cast<float>(i), -3.5f}, 10 + i);
    }
    engine::VectorShape stroke;
    stroke.kind = engine::VectorShape::Kind::Polyline;
    for (int i = 0; i <= 40; ++i) {
        stroke.points.push_back(
            {-3.f + 0.15f * static_cast<float>(i), 0.4f * std::sin(0.5f * static_cast<float>(i))});
    }
    stroke.lineWidth = 0.12f;
    stroke.fill = look::kInk;
    add("Stroke", {stroke}, {0.f, -5.5f}, 20);

    engine::SceneObject& hud = level.CreateChild("HUD");
    hud.AddComponent<engine::Canvas>();
    const auto element = [&](const char* name, Vec2 anchor, Vec2 pos, Vec2 size) -> engine::SceneObject& {
        engine::SceneObject& o = hud.CreateChild(name);
        auto& rect = o.AddComponent<engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = anchor;
        rect.anchoredPosition = pos;
        rect.sizeDelta = size;
        return o;
    };
    auto& caption =
        element("Caption", {0.5f, 1.f}, {0.f, -90.f}, {600.f, 100.f}).AddComponent<engine::Text>();
    caption.text = "Level " + std::to_string(number);
    caption.font = look::CaptionFont();
    caption.fontSize = look::kCaptionSize;
    caption.color = look::kInk;
    engine::SceneObject& next = element("Next", {0.5f, 0.f}, {0.f, 160.f}, {360.f, look::kButtonHeight});
    next.AddComponent<engine::Image>().sprite = look::PrimaryButton(360.f);
    engine::SceneObject& label = next.CreateChild("Label");
    auto& text = label.AddComponent<engine::Text>();
    text.text = "Next";
    text.font = look::CaptionFont();
    text.fontSize = look::kLabelSize;
    text.color = look::kOnPrimary;
    for (int i = 0; i < 2; ++i) {
        element(i ? "Hint" : "Settings", {static_cast<float>(i), 1.f}, {i ? -80.f : 80.f, -90.f},
                {look::kIconButtonSize, look::kIconButtonSize})
            .AddComponent<engine::Image>()
            .sprite = look::IconButton();
    }
    return level;
}

struct Desk {
    engine::StderrErrorLog log;
    engine::SeededRandom random{1};
    engine::Input input;
    engine::World world{{&input, &log, &random}};
    std::unique_ptr<engine::SdlBackend> backend;
    std::unique_ptr<engine::FrameLoop> loop;
    engine::TrailRenderer* trail = nullptr;

    Desk() {
        engine::SdlBackendOptions options;
        options.offscreen = true;
        options.virtualClock = true;
        options.pace = false;
        options.contentFolder = std::string(INKLING_SOURCE_DIR) + "/content";
        auto opened = engine::SdlBackend::Open(world, log, options);
        backend = std::move(opened.backend);
        if (!backend) return;
        loop = std::make_unique<engine::FrameLoop>(world, input, *backend);
        engine::Scene& scene = world.ActiveScene();
        scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
        engine::SceneObject& pen = scene.CreateObject("Trail");
        trail = &pen.AddComponent<engine::TrailRenderer>();
        trail->time = 100.f;
        for (int i = 0; i < 30; ++i) {
            pen.transform().SetPosition(
                {-3.f + 0.2f * static_cast<float>(i), -1.f + 0.1f * static_cast<float>(i), 0.f});
            loop->RunFrame();
        }
        trail->emitting = false;
        engine::SceneObject& burst = scene.CreateObject("Burst");
        auto& particles = burst.AddComponent<engine::ParticleSystem>();
        particles.settings.burstCount = 60;
        particles.settings.startLifetime = 1000.f;
        particles.settings.maxParticles = 60;
        particles.Play();
    }
};

// A level of `count` shapes: stars, dots and strokes in a grid over the screen, each its own sprite.
engine::SceneObject& BuildCrowdedLevel(engine::Scene& scene, int count) {
    engine::SceneObject& level = scene.CreateObject("Crowded level");
    for (int i = 0; i < count; ++i) {
        auto sprite = std::make_shared<engine::Sprite>();
        engine::VectorShape shape;
        switch (i % 3) {
            case 0:
                shape.kind = engine::VectorShape::Kind::Polygon;
                shape.paths = {Star({0, 0}, 0.22f, 0.1f, 5)};
                shape.fill = Color{0.4f, 0.6f, 0.9f, 1.f};
                shape.outline = look::kInk;
                shape.outlineWidth = 0.03f;
                break;
            case 1:
                shape.kind = engine::VectorShape::Kind::Circle;
                shape.radius = 0.18f;
                shape.fill = look::kAccent;
                break;
            default:
                shape.kind = engine::VectorShape::Kind::Polyline;
                shape.points = {{-0.2f, -0.1f}, {0.f, 0.1f}, {0.2f, -0.1f}};
                shape.lineWidth = 0.05f;
                shape.fill = look::kInk;
                break;
        }
        sprite->shapes.push_back(std::move(shape));
        engine::SceneObject& o = level.CreateChild("Shape");
        o.transform().SetLocalPosition(
            {-4.f + 0.5f * static_cast<float>(i % 17), -7.5f + 0.5f * static_cast<float>(i / 17 % 31), 0.f});
        auto& r = o.AddComponent<engine::SpriteRenderer>();
        r.sprite = std::move(sprite);
        r.sortingLayerId = 2;
        r.sortingOrder = i;
    }
    return level;
}

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// What a level costs to draw when it is drawn whole every frame (it changes everywhere), and when it is
// still (the frame is recorded and compared, and nothing is drawn). state.range(0): 1 draws vector
// sprites from the textures they were drawn into once (the default), 0 draws their triangles every frame.
void RenderLevel(benchmark::State& state, bool whole, int shapes) {
    Desk desk;
    if (!desk.backend) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    desk.backend->Drawing().SetSpriteTextures(state.range(0) != 0);
    desk.backend->SetRedrawAlways(whole);
    if (shapes > 0) {
        BuildCrowdedLevel(desk.world.ActiveScene(), shapes);
    } else {
        BuildLevel(desk.world.ActiveScene(), 12);
    }
    // Still: the burst's particles move and the trail fades.
    if (!whole) {
        desk.world.Destroy(*desk.world.ActiveScene().Find("Burst"));
        desk.world.Destroy(*desk.world.ActiveScene().Find("Trail"));
    }
    for (int i = 0; i < 3; ++i) desk.loop->RunFrame();
    const int64_t presented = desk.backend->FrameStats().presented;
    bench::AllocationScope allocations;
    for (auto _ : state) desk.loop->RunFrame();
    state.SetLabel(desk.backend->RendererName());
    state.counters["draw_calls"] = desk.backend->Drawing().DrawCalls();
    state.counters["triangles"] = desk.backend->Drawing().Triangles();
    state.counters["sprite_textures"] = static_cast<double>(desk.backend->Drawing().SpriteTextures());
    state.counters["presented"] = static_cast<double>(desk.backend->FrameStats().presented - presented) /
                                  static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
}

void BM_RenderTypicalLevel(benchmark::State& state) {
    RenderLevel(state, true, 0);
}
BENCHMARK(BM_RenderTypicalLevel)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("sprite_textures")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_StillTypicalLevel(benchmark::State& state) {
    RenderLevel(state, false, 0);
}
BENCHMARK(BM_StillTypicalLevel)->Arg(1)->ArgName("sprite_textures")->Unit(benchmark::kMicrosecond);

void BM_RenderThousandShapes(benchmark::State& state) {
    RenderLevel(state, true, 1000);
}
BENCHMARK(BM_RenderThousandShapes)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("sprite_textures")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// What every frame costs before the level: the bars, the camera's background, reading back one pixel.
void BM_RenderEmptyFrame(benchmark::State& state) {
    Desk desk;
    if (!desk.backend) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    desk.backend->SetRedrawAlways(true);
    desk.loop->RunFrame();
    for (auto _ : state) desk.loop->RunFrame();
    state.SetLabel(desk.backend->RendererName());
}
BENCHMARK(BM_RenderEmptyFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// state.range(0): the trail points of the stroke the finger is held at the end of (0: the finger up).
void BM_GameFrameWithAStroke(benchmark::State& state) {
    GameOnScreen g(false);
    if (!g.Opened()) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    g.game().Events().SetObserver(nullptr);  // the test journal records every raise; a player's game has none
    if (!g.RunUntil([&] { return g.Level() && g.game().Data().IsActivePlaying; }, 300)) {
        state.SkipWithError("no level started");
        return;
    }
    g.RunFrames(30);
    const engine::Camera& camera = *g.MainCamera();
    const auto px = [&](Vec2 w) { return camera.WorldToScreenPoint({w.x, w.y, 0.f}).xy(); };
    size_t points = 0;
    const auto length = static_cast<size_t>(state.range(0));
    if (length != 0) {
        // Rows across the screen, 0.12 world units (about 10 pixels, more than half the trail's width) a
        // frame, with a wave in them so that few points lie on a line and the drawing keeps most of them:
        // a point each frame. They start above the pencil button in the bottom left corner, which would
        // take the press.
        std::vector<Vec2> path;
        for (int row = 0; path.size() < length; ++row) {
            const float y = -4.5f + 1.2f * static_cast<float>(row);
            for (int i = 0; i <= 60 && path.size() < length; ++i) {
                const float x = -3.6f + 0.12f * static_cast<float>(i);
                path.push_back({row % 2 ? -x : x, y + 0.2f * std::sin(static_cast<float>(i) * 0.4f)});
            }
        }
        g.Sdl().Pointer().Press(px(path.front()));
        for (const Vec2& p : path) {
            g.Sdl().Pointer().Move(px(p));
            g.RunFrames(1);
        }
        g.RunFrames(30);  // the head and the pencil come to rest; the sparks keep coming
        const auto* trail = g.FindNamed("Trail")->GetComponent<engine::TrailRenderer>();
        points = trail->Points().size();
    }
    // Drawn whole every frame: what the stroke costs to draw, not what changed since the frame before
    // (a finger held still changes little).
    g.Sdl().SetRedrawAlways(true);
    g.RunFrames(2);
    bench::AllocationScope allocations;
    for (auto _ : state) g.RunFrames(1);
    state.SetLabel(g.Sdl().RendererName());
    state.counters["trail_points"] = static_cast<double>(points);
    state.counters["triangles"] = g.Sdl().Drawing().Triangles();
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GameFrameWithAStroke)
    ->Arg(0)
    ->Arg(20)
    ->Arg(600)
    ->ArgName("trail_points")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1500);

// ---- memory across level changes, each run in a child process ----

// More growth than this across the measured changes fails the run.
constexpr long kMaxGrowthKb = 1024;
constexpr int kWarmUpChanges = 200;
bool failed = false;

struct ChangesResult {
    bool opened = true;
    long growthKb = 0;
    long heapGrowthKb = 0;
    long stuck = 0;
    long errorLines = 0;
    long cachedMeshes = 0;
    long spriteTextures = 0;
    long cachedTexts = 0;
};

long HeapInUseKilobytes() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long>((m.uordblks + m.hblkhd) / 1024);
}

// Memory after each measured change. A reading before and one after cannot show growth: the resident
// memory swings by megabytes with where the heap's top is when a level's textures and meshes have just
// been made or dropped, so one reading against another says more about the moment than about growth.
// What lasts is the floor: the least of the first quarter of the changes against the least of the last.
// Growth raises it; a change's passing peaks do not. The heap in use (malloc's count), taken the same
// way, tells a leak from the allocator's footprint.
class MemoryFloor {
public:
    explicit MemoryFloor(int changes) : changes_(changes) {}
    void AfterChange(int i) {
        const long rss = ResidentKilobytes();
        const long heap = HeapInUseKilobytes();
        if (i < changes_ / 4) {
            firstRss_ = std::min(firstRss_, rss);
            firstHeap_ = std::min(firstHeap_, heap);
        }
        if (i >= changes_ - changes_ / 4) {
            lastRss_ = std::min(lastRss_, rss);
            lastHeap_ = std::min(lastHeap_, heap);
        }
    }
    void Finish(ChangesResult& result) const {
        result.growthKb = lastRss_ - firstRss_;
        result.heapGrowthKb = lastHeap_ - firstHeap_;
    }

private:
    int changes_;
    long firstRss_ = LONG_MAX;
    long lastRss_ = LONG_MAX;
    long firstHeap_ = LONG_MAX;
    long lastHeap_ = LONG_MAX;
};

// Generated levels: each change builds a level's sprites afresh and destroys them, drawing every frame.
ChangesResult GeneratedLevelChanges(int changes) {
    Desk desk;
    ChangesResult result;
    if (!desk.backend) return {.opened = false};
    const auto change = [&](int number) {
        engine::SceneObject& level = BuildLevel(desk.world.ActiveScene(), number);
        desk.loop->RunFrame();
        desk.world.Destroy(level);
        desk.loop->RunFrame();
    };
    for (int i = 0; i < kWarmUpChanges; ++i) change(i);  // caches and pools reach their working size
    MemoryFloor floor(changes);
    for (int i = 0; i < changes; ++i) {
        change(1000 + i);
        floor.AfterChange(i);
    }
    // The caches once the last level's sprites and texts have aged out of them.
    for (int i = 0; i < 240; ++i) desk.loop->RunFrame();
    floor.Finish(result);
    result.cachedMeshes = static_cast<long>(desk.backend->Drawing().CachedMeshes());
    result.spriteTextures = static_cast<long>(desk.backend->Drawing().SpriteTextures());
    result.cachedTexts = static_cast<long>(desk.backend->Drawing().CachedTexts());
    return result;
}

// The whole game on the real content: each change wins the level in play (the next one preloads) and
// leaves it as the next button does (LevelEvents.FinishLevel), drawing every frame, through the levels of
// the sequence and their laps.
ChangesResult GameLevelChanges(int changes) {
    GameOnScreen g(false);
    ChangesResult result;
    if (!g.Opened()) return {.opened = false};
    const auto playing = [&] { return g.Level() && g.game().Data().IsActivePlaying; };
    const auto change = [&] {
        LevelData* before = g.Level();
        g.LevelHub().OnLevelWon.Raise();
        result.stuck += g.RunUntil([&] { return g.game().Data().HasLevelToInstantiate; }, 60) ? 0 : 1;
        g.LevelHub().FinishLevel();
        result.stuck += g.RunUntil([&] { return playing() && g.Level() != before; }, 60) ? 0 : 1;
        g.RunFrames(2);
        // The test harness records every hub raise (GameUnderTest's journal): about 1 KB a change that is
        // not the game's.
        g.journal.Clear();
    };
    g.RunUntil(playing, 300);
    for (int i = 0; i < kWarmUpChanges; ++i) change();
    MemoryFloor floor(changes);
    for (int i = 0; i < changes; ++i) {
        change();
        floor.AfterChange(i);
    }
    g.RunFrames(240);
    floor.Finish(result);
    const engine::SceneRenderer& drawing = g.Sdl().Drawing();
    result.errorLines = static_cast<long>(g.log.Lines().size());
    result.cachedMeshes = static_cast<long>(drawing.CachedMeshes());
    result.spriteTextures = static_cast<long>(drawing.SpriteTextures());
    result.cachedTexts = static_cast<long>(drawing.CachedTexts());
    return result;
}

constexpr const char* kChildFlag = "--level-changes-child";

// Runs `kind` (generated, game) in a fresh process of this executable and reads what it measured.
bool RunChild(const char* kind, int changes, ChangesResult& result) {
    // The path itself: popen's shell would read /proc/self/exe as its own.
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return false;
    const std::string command =
        std::string(self) + " " + kChildFlag + " " + kind + " " + std::to_string(changes);
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return false;
    const int read = std::fscanf(pipe, "%ld %ld %ld %ld %ld %ld %ld", &result.growthKb, &result.heapGrowthKb,
                                 &result.stuck, &result.errorLines, &result.cachedMeshes,
                                 &result.spriteTextures, &result.cachedTexts);
    return pclose(pipe) == 0 && read == 7;
}

// `checkResident`: whether the resident memory's floor is held to kMaxGrowthKb too. The game's levels
// differ (a level's sprite textures, with those of the levels drawn in the last two seconds, take 30 to
// 95 MB of heap), and its resident memory follows the largest of them and where the freed memory lies:
// the same 1,000 changes read from -4 to +19 MB. Its heap floor is steady (the same to a few KB from run
// to run) and rises with a leak.
void LevelChanges(benchmark::State& state, const char* kind, bool checkResident) {
    const int changes = static_cast<int>(state.range(0));
    ChangesResult r;
    for (auto _ : state) {
        if (!RunChild(kind, changes, r)) {
            failed = true;
            state.SkipWithError("the child process failed");
            return;
        }
    }
    state.counters["rss_growth_kb"] = static_cast<double>(r.growthKb);
    state.counters["heap_growth_kb"] = static_cast<double>(r.heapGrowthKb);
    state.counters["stuck_changes"] = static_cast<double>(r.stuck);
    state.counters["error_lines"] = static_cast<double>(r.errorLines);
    state.counters["cached_meshes"] = static_cast<double>(r.cachedMeshes);
    state.counters["sprite_textures"] = static_cast<double>(r.spriteTextures);
    state.counters["cached_texts"] = static_cast<double>(r.cachedTexts);
    if (r.heapGrowthKb > kMaxGrowthKb || (checkResident && r.growthKb > kMaxGrowthKb) || r.stuck > 0 ||
        r.errorLines > 0) {
        failed = true;
        state.SkipWithError("memory grew, a change got stuck or an error was logged");
    }
}

void BM_LevelChanges(benchmark::State& state) {
    LevelChanges(state, "generated", true);
}
BENCHMARK(BM_LevelChanges)
    ->Arg(1000)
    ->Arg(3000)
    ->ArgName("changes")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_GameLevelChanges(benchmark::State& state) {
    LevelChanges(state, "game", false);
}
BENCHMARK(BM_GameLevelChanges)
    ->Arg(1000)
    ->Arg(3000)
    ->ArgName("changes")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], kChildFlag) == 0) {
        const int changes = std::atoi(argv[3]);
        const ChangesResult r =
            std::strcmp(argv[2], "game") == 0 ? GameLevelChanges(changes) : GeneratedLevelChanges(changes);
        std::printf("%ld %ld %ld %ld %ld %ld %ld\n", r.growthKb, r.heapGrowthKb, r.stuck, r.errorLines,
                    r.cachedMeshes, r.spriteTextures, r.cachedTexts);
        return r.opened ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (failed) {
        std::fprintf(stderr, "bench_sdl: a level-change run failed, or memory grew by more than %ld KB\n",
                     kMaxGrowthKb);
    }
    return failed ? 1 : 0;
}
