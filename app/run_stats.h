// --stats: what a run cost, as one JSON line on standard error when it ends (docs/automation.md):
// start-up times from the process's start, frame-time percentiles of the game's logic and of drawing,
// frames drawn against frames ticked, heap allocations per frame while a level is played, and the largest
// resident memory.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "core/event_observer.h"
#include "engine/core/duration_histogram.h"
#include "engine/core/frame_loop.h"
#include "engine/desktop/desktop.h"
#include "root/game.h"

class RunStats final : public EventObserver {
public:
    using Clock = std::chrono::steady_clock;
    /// Call first thing in main: the process's start is estimated from the CPU time it spent before
    /// (loading and linking its libraries), as the kernel keeps it only to the hundredth of a second.
    RunStats();

    /// Times each frame's logic (from the frame-begin hooks to the frame-end hooks) and counts the
    /// allocations of the frames in which a level is played. `desktop` is the drawing backend, or null.
    void Attach(engine::FrameLoop& loop, Game& game, const engine::Desktop* desktop);
    /// Hears the first start of a level.
    void OnRaise(const char* name, const EventArg& arg) override;

    /// The JSON line (without the line break).
    std::string Line(int64_t framesTicked) const;

private:
    double MillisSinceStart(Clock::time_point t) const;

    Clock::time_point processStart_;
    Clock::time_point firstLevelStarted_{};
    Clock::time_point frameBegan_{};
    const engine::Desktop* desktop_ = nullptr;
    engine::DurationHistogram logic_;
    uint64_t allocationsAtBegin_ = 0;
    uint64_t playAllocations_ = 0;
    int64_t playFrames_ = 0;
};
