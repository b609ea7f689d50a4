// The virtual clock: one frame of the target frame rate per frame, whatever the wall clock says. Elapsed
// time is computed from a frame count, not summed, so 60 frames at 60 fps are exactly one second.
#pragma once

#include "platform/frame_loop.h"

namespace engine {

class VirtualClock {
public:
    /// The time elapsed since the previous frame began (0 for the first frame).
    Nanos NextFrame(const FrameTime& time);

private:
    int64_t framesSinceBase_ = -1;
    Nanos base_ = 0;
    Nanos last_ = 0;
    int fps_ = 0;
};

}  // namespace engine
