/*
 * A pair of hooks brackets each frame and shares frameBegan_ and allocationsAtBegin_: the begin
 * hook stores the clock and the allocation count, and the end hook turns them into a histogram
 * sample and, during play, running totals. OnRaise separately keeps one moment. Line only reads
 * what has gathered, so Attach has to run before the frames that should count.
 */
#include "run_stats.h"

#include <sys/resource.h>

#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/heap_allocations.h"

namespace {

double Millis(int64_t nanos) {
    return static_cast<double>(nanos) / 1e6;
}

nlohmann::ordered_json Percentiles(const engine::DurationHistogram& h) {
    nlohmann::ordered_json out;
    out["p50"] = Millis(h.Percentile(0.5));
    out["p95"] = Millis(h.Percentile(0.95));
    out["p99"] = Millis(h.Percentile(0.99));
    out["max"] = Millis(h.Max());
    return out;
}

}  // namespace

// With 0.030 s of CPU time used so far, the start is placed 30 ms before now. Time spent waiting
// uses no CPU and is missing from the estimate, so a late call would shift it.
RunStats::RunStats() {
    const Clock::time_point now = Clock::now();
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    processStart_ = now - std::chrono::seconds(cpu.tv_sec) - std::chrono::nanoseconds(cpu.tv_nsec);
}

// The hooks keep `this` and a reference to `game`, so both must outlive the loop's last frame.
void RunStats::Attach(engine::FrameLoop& loop, Game& game, const engine::Desktop* desktop) {
    desktop_ = desktop;
    loop.AddFrameBeginHook(engine::FramePhase::Device, [this] {
        frameBegan_ = Clock::now();
        allocationsAtBegin_ = engine::HeapAllocations();
    });
    loop.AddFrameEndHook([this, &game] {
        logic_.Add(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - frameBegan_).count());
        // Play is checked at the frame's end, and that answer decides for the whole frame's
        // allocations.
        if (game.Data().IsActivePlaying) {
            playAllocations_ += engine::HeapAllocations() - allocationsAtBegin_;
            ++playFrames_;
        }
    });
}

void RunStats::OnRaise(const char* name, const EventArg&) {
    // The default time_point means "not yet", so later starts leave the first time alone.
    if (firstLevelStarted_ == Clock::time_point{} && std::string_view(name) == "LevelEvents.OnLevelStarted")
        firstLevelStarted_ = Clock::now();
}

double RunStats::MillisSinceStart(Clock::time_point t) const {
    return std::chrono::duration<double, std::milli>(t - processStart_).count();
}

std::string RunStats::Line(int64_t framesTicked) const {
    nlohmann::ordered_json stats;
    nlohmann::ordered_json start;
    start["first_frame_presented_ms"] = nullptr;
    // Zero leaves the field null. The value is read as steady-clock nanoseconds, the same clock as
    // processStart_, or the difference would mean nothing.
    if (desktop_ && desktop_->FrameStats().firstPresentedAt > 0) {
        start["first_frame_presented_ms"] = MillisSinceStart(
            Clock::time_point(std::chrono::nanoseconds(desktop_->FrameStats().firstPresentedAt)));
    }
    start["first_level_started_ms"] = nullptr;
    if (firstLevelStarted_ != Clock::time_point{})
        start["first_level_started_ms"] = MillisSinceStart(firstLevelStarted_);
    stats["start"] = start;
    stats["logic_ms"] = Percentiles(logic_);
    stats["render_ms"] =
        desktop_ ? Percentiles(desktop_->FrameStats().draw) : nlohmann::ordered_json(nullptr);
    nlohmann::ordered_json frames;
    frames["ticked"] = framesTicked;
    frames["presented"] = desktop_ ? desktop_->FrameStats().presented : 0;
    stats["frames"] = frames;
    // 30 allocations over 60 play frames give 0.5; a run without play reports 0 instead of
    // dividing by zero.
    stats["allocations_per_play_frame"] =
        playFrames_ > 0 ? static_cast<double>(playAllocations_) / static_cast<double>(playFrames_) : 0.0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    stats["max_rss_kb"] = usage.ru_maxrss;
    stats["renderer"] =
        desktop_ ? nlohmann::ordered_json(desktop_->RendererName()) : nlohmann::ordered_json(nullptr);
    nlohmann::ordered_json line;
    line["stats"] = stats;
    return line.dump();
}
