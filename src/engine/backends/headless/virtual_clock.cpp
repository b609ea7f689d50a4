#include "engine/backends/headless/virtual_clock.h"

namespace engine {

Nanos VirtualClock::NextFrame(const FrameTime& time) {
    const int fps = time.TargetFrameRate() > 0 ? time.TargetFrameRate() : 60;
    if (framesSinceBase_ < 0) {  // the first frame starts the clocks at zero
        framesSinceBase_ = 0;
        fps_ = fps;
        return 0;
    }
    if (fps != fps_) {  // a new rate counts from where the clock stands
        base_ = last_;
        framesSinceBase_ = 0;
        fps_ = fps;
    }
    ++framesSinceBase_;
    const Nanos now = base_ + framesSinceBase_ * kNanosPerSecond / fps_;
    const Nanos delta = now - last_;
    last_ = now;
    return delta;
}

}  // namespace engine
