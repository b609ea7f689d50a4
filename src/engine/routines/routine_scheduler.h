// Runs the frame routines of every component of a world.
//
// Design note. Routines live in one vector in the order they were started; the routine step walks it by
// index and resumes those whose wait is over, so resume order is start order and a routine started during
// the step (appended) first resumes in the next frame. Entries are never erased during a walk: a stopped
// or finished entry is marked dead and the vector is compacted once the outermost walk is over. A routine
// may be stopped while it is running (it stops its own component); its frame cannot be destroyed under
// its own feet, so it is marked and destroyed as soon as control returns to the scheduler.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/frame_loop.h"

namespace engine {

class Component;
class ErrorLog;

class RoutineScheduler {
public:
    RoutineScheduler(const FrameTime& time, ErrorLog& log) : time_(time), log_(log) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts `routine` on `owner`: runs its first step now.
    void Start(Component& owner, Routine routine);
    /// Stops every routine of `owner`.
    void StopAll(Component& owner);
    /// The routine step of a frame: resumes every routine whose wait is over, in start order.
    void ResumeDue();
    /// Resumes the routines that wait on an operation that is now done (after background completions).
    void ResumeCompletedOperations();

    size_t RunningCount() const { return running_; }
    Nanos ScaledNow() const { return time_.ScaledNanos(); }
    Nanos RealtimeNow() const { return time_.RealtimeNanos(); }
    int64_t FrameNow() const { return time_.FrameCount(); }

private:
    struct Entry {
        Routine::Handle handle;
        Component* owner;
        bool running = false;
        bool stopRequested = false;
        bool dead = false;
    };

    bool IsDue(const RoutineWait& wait) const;
    void ResumeAt(size_t index);
    void Kill(size_t index);
    void CompactIfIdle();

    const FrameTime& time_;
    ErrorLog& log_;
    std::vector<Entry> entries_;
    size_t running_ = 0;  // live entries
    int walkDepth_ = 0;
    bool hasDead_ = false;
};

}  // namespace engine
