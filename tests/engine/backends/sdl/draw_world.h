// A world drawn by the SDL backend offscreen, on the virtual clock, with every frame's pixels kept for the
// test to look at. Positions are the game's screen pixels (origin bottom left).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/backends/sdl/sdl_backend.h"
#include "engine/core/frame_loop.h"
#include "engine/system/error_logs.h"
#include "engine/system/seeded_random.h"
#include "engine/ui/ui_dispatch_hook.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/scene.h"

struct Rgba {
    int r, g, b, a;
    /// Each channel within `tolerance` of `c` (channels 0..1).
    bool Near(engine::Color c, int tolerance = 6) const {
        const auto near = [&](int v, float f) {
            return std::abs(v - static_cast<int>(f * 255.f + 0.5f)) <= tolerance;
        };
        return near(r, c.r) && near(g, c.g) && near(b, c.b);
    }
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

/// The pixel at screen position (x, y), y up, of the last frame `backend` captured.
inline Rgba CapturedPixel(const engine::SdlBackend& backend, float x, float y) {
    const auto& px = backend.CapturedPixels();
    const int width = backend.Viewport().w;
    const int height = backend.Viewport().h;
    const int col = static_cast<int>(x);
    const int row = height - 1 - static_cast<int>(y);
    if (px.empty() || col < 0 || row < 0 || col >= width || row >= height) return {-1, -1, -1, -1};
    const size_t i = (static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(col)) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

struct DrawWorld {
    engine::CapturingErrorLog log;
    engine::SeededRandom random{7};
    engine::Input input;
    engine::World world{{&input, &log, &random}};
    std::unique_ptr<engine::SdlBackend> backend;
    std::unique_ptr<engine::FrameLoop> loop;

    explicit DrawWorld(std::string contentFolder = std::string(INKLING_SOURCE_DIR) + "/content") {
        engine::SdlBackendOptions options;
        options.offscreen = true;
        options.virtualClock = true;
        options.pace = false;
        options.contentFolder = std::move(contentFolder);
        auto opened = engine::SdlBackend::Open(world, log, options);
        if (!opened.backend) ADD_FAILURE() << "the offscreen backend did not open: " << opened.error;
        backend = std::move(opened.backend);
        backend->SetCaptureFrames(true);
        loop = std::make_unique<engine::FrameLoop>(world, input, *backend);
        engine::RegisterUiDispatch(*loop, world);
    }

    engine::Scene& scene() { return world.ActiveScene(); }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) loop->RunFrame();
    }
    template <class Pred>
    int RunUntil(Pred done, int limit) {
        int n = 0;
        for (; !done() && n < limit; ++n) loop->RunFrame();
        return n;
    }
    int Width() const { return backend->Viewport().w; }
    int Height() const { return backend->Viewport().h; }
    /// The pixel at screen position (x, y), y up.
    Rgba At(float x, float y) const { return CapturedPixel(*backend, x, y); }
    Rgba At(engine::Vec2 p) const { return At(p.x, p.y); }
    /// Pixels of the rectangle whose colour is within `tolerance` of `c`.
    int Count(engine::Rect r, engine::Color c, int tolerance = 6) const {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
                n += At(static_cast<float>(x), static_cast<float>(y)).Near(c, tolerance);
        }
        return n;
    }

    /// A main camera at `position` showing `orthographicSize` world units above and below it.
    engine::Camera& AddCamera(engine::Vec3 position = {}, float orthographicSize = 8.f) {
        engine::SceneObject& o = scene().CreateObject("Main Camera");
        o.transform().SetPosition(position);
        auto& camera = o.AddComponent<engine::Camera>();
        camera.orthographicSize = orthographicSize;
        return camera;
    }
};

/// A sprite of one filled polygon made of `paths` (even-odd).
inline engine::SpritePtr PolygonSprite(std::vector<std::vector<engine::Vec2>> paths, engine::Color fill) {
    auto sprite = std::make_shared<engine::Sprite>();
    engine::VectorShape shape;
    shape.kind = engine::VectorShape::Kind::Polygon;
    shape.paths = std::move(paths);
    shape.fill = fill;
    sprite->shapes.push_back(std::move(shape));
    return sprite;
}

inline std::vector<engine::Vec2> SquarePath(float half) {
    return {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
}
