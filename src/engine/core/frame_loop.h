// The engine's frame loop. One frame, in order:
//   1. the backend reads the device and advances the clocks;
//   2. frame-begin hooks, by phase: device services (the SDK stand-in), input (the script driver),
//      dispatch (UI hit testing: presses and releases reach UI elements here, before any per-frame step);
//   3. first-frame steps (Start) of components enabled since the last frame;
//   4. per-frame steps (Update), in creation order;
//   5. frame routines whose wait is over, in start order; then timers;
//   6. the main-thread step: completions of background work (asset loads), scene loads, and the routines
//      that wait on them;
//   7. deferred destroys;
//   8. frame-end hooks (automation), then the backend draws or records the frame.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/backend.h"
#include "platform/input.h"
#include "platform/scene.h"

namespace engine {

enum class FramePhase : uint8_t { Device = 0, Input = 1, Dispatch = 2 };

class FrameLoop {
public:
    FrameLoop(World& world, Input& input, Backend& backend)
        : world_(world), input_(input), backend_(backend) {}

    /// Adds work that runs in step 2 of every frame; hooks of one phase run in the order they were added.
    void AddFrameBeginHook(FramePhase phase, std::function<void()> hook);
    /// Adds work that runs in step 8, before the backend presents the frame.
    void AddFrameEndHook(std::function<void()> hook);

    /// Runs one frame.
    void RunFrame();
    /// Runs frames until `maxFrames` have run (when positive), the backend asks to quit, or `Stop` is called.
    /// Returns the number of frames run.
    int64_t Run(int64_t maxFrames);
    void Stop() { stopRequested_ = true; }
    bool StopRequested() const { return stopRequested_; }

    /// The longest scaled frame time a slow frame may add (real time is never clamped).
    static constexpr Nanos kMaximumDeltaTime = kNanosPerSecond / 3;

private:
    struct Hook {
        FramePhase phase;
        std::function<void()> fn;
    };
    World& world_;
    Input& input_;
    Backend& backend_;
    std::vector<Hook> beginHooks_;
    std::vector<std::function<void()>> endHooks_;
    bool stopRequested_ = false;
};

}  // namespace engine
