// A headless world for tests: a captured error log, a seeded random source, the pointer, and the frame
// loop on the virtual clock (exactly 1/60 s per frame).
#pragma once

#include "engine/backends/headless/headless_backend.h"
#include "engine/core/frame_loop.h"
#include "engine/system/error_logs.h"
#include "engine/system/seeded_random.h"
#include "platform/input.h"
#include "platform/scene.h"

struct TestWorld {
    engine::CapturingErrorLog log;
    engine::SeededRandom random{7};
    engine::Input input;
    engine::World world{{&input, &log, &random}};
    engine::HeadlessBackend backend;
    engine::FrameLoop loop{world, input, backend};

    engine::Scene& scene() { return world.ActiveScene(); }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame();
    }
    /// Runs frames until `done()` holds, at most `limit`; returns the frames run.
    template <class Pred>
    int RunUntil(Pred done, int limit = 10000) {
        int n = 0;
        while (!done() && n < limit) {
            loop.RunFrame();
            ++n;
        }
        return n;
    }
};
