// One-shot timers on the scaled or the real-time clock, fired in deadline order during the routine step.
#pragma once

#include <functional>
#include <vector>

#include "platform/frame_loop.h"

namespace engine {

class ErrorLog;

class TimerQueue final : public Timers {
public:
    TimerQueue(const FrameTime& time, ErrorLog& log) : time_(time), log_(log) {}

    TimerId After(TimerClock clock, float seconds, std::function<void()> callback) override;
    void Cancel(TimerId id) override;
    /// Fires every timer whose deadline has been reached, earliest first (ties: creation order). A timer
    /// added by a callback fires in a later frame at the earliest.
    void FireDue();
    size_t PendingCount() const { return timers_.size(); }

private:
    struct Timer {
        TimerId id;
        TimerClock clock;
        Nanos deadline;
        int64_t createdFrame;
        std::function<void()> callback;
    };
    const FrameTime& time_;
    ErrorLog& log_;
    std::vector<Timer> timers_;
    TimerId nextId_ = 1;
};

}  // namespace engine
