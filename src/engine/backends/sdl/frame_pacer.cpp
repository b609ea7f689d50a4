/*
 * Stamps each frame's start and then sleeps until one frame length after that stamp, so FrameStart
 * comes before WaitForNextFrame in each frame.
 */
#include "engine/backends/sdl/frame_pacer.h"

#include <thread>

namespace engine {

Nanos FramePacer::FrameStart() {
    const Clock::time_point now = Clock::now();
    const Nanos elapsed =
        started_ ? std::chrono::duration_cast<std::chrono::nanoseconds>(now - start_).count() : 0;
    start_ = now;
    started_ = true;
    return elapsed;
}

void FramePacer::WaitForNextFrame(int fps) {
    if (!started_ || fps <= 0) return;
    // Counted from the frame's start: at 50 fps, 5 ms of work leaves 15 ms to sleep.
    const Clock::time_point deadline = start_ + std::chrono::nanoseconds(kNanosPerSecond / fps);
    if (Clock::now() < deadline) std::this_thread::sleep_until(deadline);
}

}  // namespace engine
