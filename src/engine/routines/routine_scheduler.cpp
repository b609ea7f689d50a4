#include "engine/routines/routine_scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/scene.h"
#include "platform/system.h"

namespace engine {

namespace detail {
Nanos ScaledNow(const RoutineScheduler& s) {
    return s.ScaledNow();
}
Nanos RealtimeNow(const RoutineScheduler& s) {
    return s.RealtimeNow();
}
int64_t FrameNow(const RoutineScheduler& s) {
    return s.FrameNow();
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) {
        if (!e.dead && e.handle) e.handle.destroy();
    }
}

void RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return;
    handle.promise().scheduler = this;
    entries_.push_back(Entry{handle, &owner});
    ++running_;
    ++owner.routineCount_;
    // The first step runs inside the starting call, as a walk of its own so that nothing is compacted
    // under an outer walk's feet.
    ++walkDepth_;
    ResumeAt(entries_.size() - 1);
    --walkDepth_;
    CompactIfIdle();
}

void RoutineScheduler::StopAll(Component& owner) {
    if (owner.routineCount_ == 0) return;
    // A walk of its own: the locals a kill destroys may start or stop routines, and a compaction under
    // this loop would shift the owner's later routines past it.
    ++walkDepth_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.dead || e.owner != &owner) continue;
        if (e.running) {
            e.stopRequested = true;  // destroyed when it hands control back (see ResumeAt)
        } else {
            Kill(i);
        }
    }
    --walkDepth_;
    CompactIfIdle();
}

bool RoutineScheduler::IsDue(const RoutineWait& wait) const {
    switch (wait.kind) {
        case RoutineWait::Kind::None:
            return true;
        case RoutineWait::Kind::NextFrame:
            return time_.FrameCount() > wait.afterFrame;
        case RoutineWait::Kind::ScaledUntil:
            return time_.FrameCount() > wait.afterFrame && time_.ScaledNanos() >= wait.until;
        case RoutineWait::Kind::RealtimeUntil:
            return time_.FrameCount() > wait.afterFrame && time_.RealtimeNanos() >= wait.until;
        case RoutineWait::Kind::Operation:
            return wait.op.IsDone();
    }
    return false;
}

void RoutineScheduler::ResumeDue() {
    ++walkDepth_;
    // Entries appended during the walk were started (and ran their first step) in this frame; they wait at
    // least until the next one.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.dead || e.running || !IsDue(e.handle.promise().wait)) continue;
        ResumeAt(i);
    }
    --walkDepth_;
    CompactIfIdle();
}

void RoutineScheduler::ResumeCompletedOperations() {
    ++walkDepth_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.dead || e.running) continue;
        const RoutineWait& wait = e.handle.promise().wait;
        if (wait.kind == RoutineWait::Kind::Operation && wait.op.IsDone()) ResumeAt(i);
    }
    --walkDepth_;
    CompactIfIdle();
}

void RoutineScheduler::ResumeAt(size_t index) {
    Routine::Handle handle = entries_[index].handle;
    entries_[index].running = true;
    handle.promise().wait = {};
    handle.resume();
    // The vector may have grown while the routine ran: index again, never hold the reference across.
    Entry& e = entries_[index];
    e.running = false;
    if (auto error = handle.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& ex) {
            log_.Error(std::string("frame routine failed: ") + ex.what());
        } catch (...) {
            log_.Error("frame routine failed with an unknown error");
        }
        Kill(index);
        return;
    }
    if (e.stopRequested || handle.done()) Kill(index);
}

void RoutineScheduler::Kill(size_t index) {
    Entry& e = entries_[index];
    if (e.dead) return;
    e.dead = true;
    --running_;
    --e.owner->routineCount_;
    Routine::Handle h = e.handle;
    e.handle = nullptr;
    hasDead_ = true;
    h.destroy();  // may run destructors of the routine's locals
}

void RoutineScheduler::CompactIfIdle() {
    if (walkDepth_ > 0 || !hasDead_) return;
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
    hasDead_ = false;
}

}  // namespace engine
