// The frame loop as the game sees it: frame time, the unscaled real-time clock, the target frame rate,
// frame routines (C++20 coroutines started on a scene component) and timers.
//
// Time inside the engine is kept in integer nanoseconds since start; the headless backend advances it by
// exactly 1/60 s per frame (60 frames are exactly one second). 32-bit floats are handed out only where the
// game's data is a float.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

using Nanos = int64_t;
inline constexpr Nanos kNanosPerSecond = 1'000'000'000;

/// Converts seconds given as game data into nanoseconds, rounding to the nearest.
Nanos SecondsToNanos(double seconds);
inline double NanosToSeconds(Nanos n) {
    return static_cast<double>(n) / static_cast<double>(kNanosPerSecond);
}

/// The clocks of the current frame. Read once per frame by the engine: every routine, timer and component
/// of one frame sees the same values.
class FrameTime {
public:
    /// Frames completed before this one; 0 during the first frame.
    int64_t FrameCount() const { return frameCount_; }
    /// Scaled seconds since the previous frame.
    float DeltaTime() const { return static_cast<float>(NanosToSeconds(deltaNanos_)); }
    /// Scaled seconds since start.
    float Time() const { return static_cast<float>(NanosToSeconds(scaledNanos_)); }
    /// Unscaled seconds of real time since start.
    float UnscaledTime() const { return static_cast<float>(NanosToSeconds(realtimeNanos_)); }
    Nanos ScaledNanos() const { return scaledNanos_; }
    Nanos RealtimeNanos() const { return realtimeNanos_; }

    int TargetFrameRate() const { return targetFrameRate_; }
    /// The frame rate the backend paces frames at (the headless backend steps its virtual clock by it).
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    /// Advances the clocks by one frame; called by the engine only.
    void Advance(Nanos realDelta, Nanos scaledDelta) {
        ++frameCount_;
        realtimeNanos_ += realDelta;
        scaledNanos_ += scaledDelta;
        deltaNanos_ = scaledDelta;
    }
    /// Marks the first frame: clocks at zero, frame count 0.
    void Reset() { *this = FrameTime{}; }

private:
    int64_t frameCount_ = -1;  // the first Advance makes it 0
    Nanos realtimeNanos_ = 0;
    Nanos scaledNanos_ = 0;
    Nanos deltaNanos_ = 0;
    int targetFrameRate_ = 60;
};

/// Shared completion state of an asynchronous operation (a scene load, an asset load). Completion is
/// published on the main thread only, at a defined point of the frame, so a run is repeatable.
class AsyncOp {
public:
    AsyncOp() = default;
    /// A new, pending operation.
    static AsyncOp Pending() { return AsyncOp(std::make_shared<bool>(false)); }
    /// An operation that has already completed.
    static AsyncOp Completed() { return AsyncOp(std::make_shared<bool>(true)); }

    bool Valid() const { return done_ != nullptr; }
    bool IsDone() const { return done_ && *done_; }
    /// Marks the operation complete (main thread).
    void MarkDone() const {
        if (done_) *done_ = true;
    }
    /// The same operation (copies share their state).
    friend bool operator==(const AsyncOp& a, const AsyncOp& b) { return a.done_ == b.done_; }

private:
    explicit AsyncOp(std::shared_ptr<bool> d) : done_(std::move(d)) {}
    std::shared_ptr<bool> done_;
};

class RoutineScheduler;

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind : uint8_t { None, NextFrame, ScaledUntil, RealtimeUntil, Operation };
    Kind kind = Kind::None;
    int64_t afterFrame = 0;  // NextFrame: resume in a frame whose count is greater than this
    Nanos until = 0;         // ScaledUntil / RealtimeUntil: resume once the clock has reached this
    AsyncOp op;              // Operation: resume once it is done
};

/// A frame routine. Write one as a member function returning `Routine` that uses `co_await`, and start it
/// with `Component::StartRoutine`. Its body runs at once, inside that call, up to the first wait that is not
/// already over; later steps run in the engine's routine step of a later frame, in the order the routines
/// were started. Stopping a routine destroys its frame (the destructors of its locals run).
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineWait wait;
        RoutineScheduler* scheduler = nullptr;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    /// Hands the coroutine over to the scheduler (engine use).
    Handle Release() { return std::exchange(handle_, nullptr); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = nullptr;
    }
    Handle handle_;
};

namespace detail {
Nanos ScaledNow(const RoutineScheduler&);
Nanos RealtimeNow(const RoutineScheduler&);
int64_t FrameNow(const RoutineScheduler&);
}  // namespace detail

/// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = {RoutineWait::Kind::NextFrame, detail::FrameNow(*p.scheduler), 0, {}};
    }
    void await_resume() const noexcept {}
};

/// Waits `seconds` of scaled game time, measured from the frame in which the wait begins. Resumes in the
/// first frame whose scaled time has reached the deadline, never in the frame it began.
struct WaitSeconds {
    float seconds = 0.f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        const RoutineScheduler& s = *p.scheduler;
        p.wait = {RoutineWait::Kind::ScaledUntil,
                  detail::FrameNow(s),
                  detail::ScaledNow(s) + SecondsToNanos(static_cast<double>(seconds)),
                  {}};
    }
    void await_resume() const noexcept {}
};

/// Waits `seconds` of unscaled real time; otherwise as WaitSeconds.
struct WaitRealtime {
    float seconds = 0.f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        const RoutineScheduler& s = *p.scheduler;
        p.wait = {RoutineWait::Kind::RealtimeUntil,
                  detail::FrameNow(s),
                  detail::RealtimeNow(s) + SecondsToNanos(static_cast<double>(seconds)),
                  {}};
    }
    void await_resume() const noexcept {}
};

/// Waits until an asynchronous operation has completed. An operation that has already completed does not
/// suspend: the routine continues inside the same step, without yielding a frame.
///
/// Awaitables here are trivially destructible on purpose: GCC 12 destroys a co_await temporary twice when
/// it does not suspend, so this one refers to the caller's operation (pass a variable) instead of copying
/// it; the wait keeps its own copy once it suspends.
struct WaitUntilDone {
    explicit WaitUntilDone(const AsyncOp& operation) : op(&operation) {}
    WaitUntilDone(AsyncOp&&) = delete;

    const AsyncOp* op;
    bool await_ready() const noexcept { return !op->Valid() || op->IsDone(); }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::Operation, 0, 0, *op};
    }
    void await_resume() const noexcept {}
};

/// Which clock a timer counts on.
enum class TimerClock : uint8_t { Scaled, Realtime };

/// Identifies a running timer; 0 is no timer.
using TimerId = uint64_t;

/// One-shot timers that are not routines: they belong to no component, so stopping a component's
/// routines does not cancel them. They fire in the routine step, after the routines, in deadline order.
class Timers {
public:
    virtual ~Timers() = default;
    virtual TimerId After(TimerClock clock, float seconds, std::function<void()> callback) = 0;
    virtual void Cancel(TimerId id) = 0;
};

}  // namespace engine
