/*
 * Keeps one-shot timers in an unsorted vector and runs each callback once its chosen clock has
 * reached the deadline. After stores the deadline with the current frame, Cancel drops an entry by
 * id, and FireDue scans the whole vector again for each callback. A std::exception from a callback
 * is logged and the remaining due timers still run.
 */
#include "engine/routines/timer_queue.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/system.h"

namespace engine {

TimerId TimerQueue::After(TimerClock clock, float seconds, std::function<void()> callback) {
    const Nanos now = clock == TimerClock::Scaled ? time_.ScaledNanos() : time_.RealtimeNanos();
    const TimerId id = nextId_++;
    timers_.push_back(Timer{id, clock, now + SecondsToNanos(static_cast<double>(seconds)), time_.FrameCount(),
                            std::move(callback)});
    return id;
}

void TimerQueue::Cancel(TimerId id) {
    std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

void TimerQueue::FireDue() {
    for (;;) {
        // Pick the earliest due timer created before this frame; callbacks may add or cancel timers, so
        // look again after each one.
        auto best = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            const Nanos now = it->clock == TimerClock::Scaled ? time_.ScaledNanos() : time_.RealtimeNanos();
            // The frame test holds back a zero-delay timer that a callback re-adds, which could
            // otherwise keep this loop going forever.
            if (it->createdFrame >= time_.FrameCount() || now < it->deadline) continue;
            if (best == timers_.end() || it->deadline < best->deadline ||
                (it->deadline == best->deadline && it->id < best->id)) {
                best = it;
            }
        }
        if (best == timers_.end()) return;
        // Taken out before the call, because the callback may change timers_ and invalidate best.
        std::function<void()> callback = std::move(best->callback);
        timers_.erase(best);
        try {
            callback();
        } catch (const std::exception& ex) {
            log_.Error(std::string("timer callback failed: ") + ex.what());
        }
    }
}

}  // namespace engine
