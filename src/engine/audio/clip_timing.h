// When a clip played from a clock is still playing; shared by the headless device and silent sources so
// both answer the same way.
#pragma once

#include "platform/frame_loop.h"

namespace engine {

/// The position of a clip that has played `before` until it was last resumed at `resumedAt`.
struct ClipTiming {
    Nanos before = 0;
    Nanos resumedAt = 0;
    bool paused = false;

    void Start(Nanos now) { *this = {0, now, false}; }
    Nanos Position(Nanos now) const { return paused ? before : before + (now - resumedAt); }
    void Pause(Nanos now) {
        if (paused) return;
        before = Position(now);
        paused = true;
    }
    void Resume(Nanos now) {
        if (!paused) return;
        resumedAt = now;
        paused = false;
    }
    /// A clip of `length` is over once its position reaches the length, unless it loops.
    bool Finished(Nanos now, Nanos length, bool loop) const { return !loop && Position(now) >= length; }
};

}  // namespace engine
