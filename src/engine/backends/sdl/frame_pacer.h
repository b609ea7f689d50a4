// The desktop's real clock: measures the time between frame starts and holds each frame to the target
// frame rate. Besides the headless backend's virtual clock this is the only place that reads a clock.
#pragma once

#include <chrono>

#include "platform/frame_loop.h"

namespace engine {

class FramePacer {
public:
    /// Real time since the previous call (0 for the first).
    Nanos FrameStart();
    /// Sleeps until one frame at `fps` has passed since the last FrameStart. A frame that already took
    /// longer does not sleep, and the next frames do not try to catch up.
    void WaitForNextFrame(int fps);

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point start_{};
    bool started_ = false;
};

}  // namespace engine
