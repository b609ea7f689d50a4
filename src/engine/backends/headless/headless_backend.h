// The headless backend: no window, no device, and a virtual clock that advances by exactly one frame of
// the target frame rate per frame, as fast as the CPU allows. The same inputs and seed give the same run.
#pragma once

#include "engine/core/backend.h"

namespace engine {

class HeadlessBackend final : public Backend {
public:
    Nanos BeginFrame(Input& input, const FrameTime& time) override;
    void EndFrame(World&) override {}
    bool QuitRequested() const override { return false; }

private:
    // Elapsed time is computed from a frame count, not summed, so 60 frames at 60 fps are exactly 1 s.
    int64_t framesSinceBase_ = -1;
    Nanos base_ = 0;
    Nanos last_ = 0;
    int fps_ = 0;
};

}  // namespace engine
