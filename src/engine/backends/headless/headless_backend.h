// The headless backend: no window, no device, and a virtual clock that advances by exactly one frame of
// the target frame rate per frame, as fast as the CPU allows. The same inputs and seed give the same run.
#pragma once

#include "engine/backends/headless/virtual_clock.h"
#include "engine/core/backend.h"

namespace engine {

class HeadlessBackend final : public Backend {
public:
    Nanos BeginFrame(Input& input, const FrameTime& time) override;
    void EndFrame(World&) override {}
    bool QuitRequested() const override { return false; }

private:
    VirtualClock clock_;
};

}  // namespace engine
