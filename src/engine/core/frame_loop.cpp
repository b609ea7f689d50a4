/*
 * Drives the world one frame at a time between the backend's BeginFrame and EndFrame, with hooks
 * around the world's steps.
 */
#include "engine/core/frame_loop.h"

#include <algorithm>

namespace engine {

void FrameLoop::AddFrameBeginHook(FramePhase phase, std::function<void()> hook) {
    // upper_bound lands behind hooks of the same phase, which keeps them in the order they were
    // added.
    auto pos = std::upper_bound(beginHooks_.begin(), beginHooks_.end(), phase,
                                [](FramePhase p, const Hook& h) { return p < h.phase; });
    beginHooks_.insert(pos, Hook{phase, std::move(hook)});
}

void FrameLoop::AddFrameEndHook(std::function<void()> hook) {
    endHooks_.push_back(std::move(hook));
}

void FrameLoop::RunFrame() {
    FrameTime& time = world_.Time();
    const Nanos real = backend_.BeginFrame(input_, time);
    // After a one-second stall the first argument is still a second, the second a third of one.
    time.Advance(real, std::min(real, kMaximumDeltaTime));
    for (auto& hook : beginHooks_) hook.fn();
    world_.RunStartSteps();
    world_.RunUpdateSteps();
    world_.RunRoutineStep();
    world_.RunMainThreadStep();
    world_.RunDeferredDestroys();
    for (auto& hook : endHooks_) hook();
    backend_.EndFrame(world_);
}

int64_t FrameLoop::Run(int64_t maxFrames) {
    int64_t frames = 0;
    // Checked between frames, so a stop requested during a frame lets it finish.
    while (!stopRequested_ && !backend_.QuitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
        RunFrame();
        ++frames;
    }
    return frames;
}

}  // namespace engine
