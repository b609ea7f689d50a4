// The desktop renderer: CPU time per rendered frame of a typical level at 720x1280 with the renderer SDL
// picks offscreen (target <= 4 ms), and memory after 1,000 level changes (target: no growth).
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
#include <unistd.h>

#include <cmath>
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
    caption.material = look::TextMaterial();
    engine::SceneObject& next = element("Next", {0.5f, 0.f}, {0.f, 160.f}, {360.f, look::kButtonHeight});
    next.AddComponent<engine::Image>().sprite = look::PrimaryButton(360.f);
    engine::SceneObject& label = next.CreateChild("Label");
    auto& text = label.AddComponent<engine::Text>();
    text.text = "Next";
    text.font = look::CaptionFont();
    text.fontSize = look::kLabelSize;
    text.material = look::TextMaterial(look::kOnPrimary);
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

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// state.range(0): 1 draws vector sprites from the textures they were drawn into once (the default), 0
// draws their triangles every frame.
void BM_RenderTypicalLevel(benchmark::State& state) {
    Desk desk;
    if (!desk.backend) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    desk.backend->Drawing().SetSpriteTextures(state.range(0) != 0);
    BuildLevel(desk.world.ActiveScene(), 12);
    desk.loop->RunFrame();
    desk.loop->RunFrame();
    bench::AllocationScope allocations;
    for (auto _ : state) desk.loop->RunFrame();
    state.SetLabel(desk.backend->RendererName());
    state.counters["draw_calls"] = desk.backend->Drawing().DrawCalls();
    state.counters["triangles"] = desk.backend->Drawing().Triangles();
    state.counters["sprite_textures"] = static_cast<double>(desk.backend->Drawing().SpriteTextures());
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RenderTypicalLevel)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("sprite_textures")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_RenderTypicalLevel)
    ->Name("BM_RenderTypicalLevel_MainThreadCpu")
    ->Arg(1)
    ->Arg(0)
    ->ArgName("sprite_textures")
    ->Unit(benchmark::kMillisecond);

// What every frame costs before the level: the bars, the camera's background, reading back one pixel.
void BM_RenderEmptyFrame(benchmark::State& state) {
    Desk desk;
    if (!desk.backend) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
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
        // a point each frame.
        std::vector<Vec2> path;
        for (int row = 0; path.size() < length; ++row) {
            const float y = -6.f + 1.3f * static_cast<float>(row);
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

void BM_ThousandLevelChanges(benchmark::State& state) {
    Desk desk;
    if (!desk.backend) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    const auto change = [&](int number) {
        engine::SceneObject& level = BuildLevel(desk.world.ActiveScene(), number);
        desk.loop->RunFrame();
        desk.world.Destroy(level);
        desk.loop->RunFrame();
    };
    for (int i = 0; i < 200; ++i) change(i);  // caches and pools reach their working size
    const long before = ResidentKilobytes();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) change(1000 + i);
    }
    // What is left once the last level's sprites and texts have aged out of the caches.
    for (int i = 0; i < 240; ++i) desk.loop->RunFrame();
    state.counters["rss_growth_kb"] = static_cast<double>(ResidentKilobytes() - before);
    state.counters["cached_meshes"] = static_cast<double>(desk.backend->Drawing().CachedMeshes());
    state.counters["cached_texts"] = static_cast<double>(desk.backend->Drawing().CachedTexts());
}
BENCHMARK(BM_ThousandLevelChanges)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ThousandLevelChanges)
    ->Name("BM_ThreeThousandLevelChanges")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The whole game on the real content: each change wins the level in play (the next one preloads) and
// leaves it as the next button does (LevelEvents.FinishLevel), drawing every frame, through the three
// levels of the sequence and their laps.
void BM_ThousandGameLevelChanges(benchmark::State& state) {
    GameOnScreen g(false);
    if (!g.Opened()) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    const auto playing = [&] { return g.Level() && g.game().Data().IsActivePlaying; };
    int stuck = 0;
    const auto change = [&] {
        LevelData* before = g.Level();
        g.LevelHub().OnLevelWon.Raise();
        stuck += g.RunUntil([&] { return g.game().Data().HasLevelToInstantiate; }, 60) ? 0 : 1;
        g.LevelHub().FinishLevel();
        stuck += g.RunUntil([&] { return playing() && g.Level() != before; }, 60) ? 0 : 1;
        g.RunFrames(2);
    };
    g.RunUntil(playing, 300);
    for (int i = 0; i < 200; ++i) change();  // caches and pools reach their working size
    const long before = ResidentKilobytes();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) change();
    }
    // What is left once the last levels' sprites and texts have aged out of the caches.
    g.RunFrames(240);
    const engine::SceneRenderer& drawing = g.Sdl().Drawing();
    state.counters["rss_growth_kb"] = static_cast<double>(ResidentKilobytes() - before);
    state.counters["stuck_changes"] = stuck;
    state.counters["error_lines"] = static_cast<double>(g.log.Lines().size());
    state.counters["cached_meshes"] = static_cast<double>(drawing.CachedMeshes());
    state.counters["sprite_textures"] = static_cast<double>(drawing.SpriteTextures());
    state.counters["cached_texts"] = static_cast<double>(drawing.CachedTexts());
    state.counters["level_shown"] = g.game().Data().LevelShowNumber();
}
BENCHMARK(BM_ThousandGameLevelChanges)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ThousandGameLevelChanges)
    ->Name("BM_ThreeThousandGameLevelChanges")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
