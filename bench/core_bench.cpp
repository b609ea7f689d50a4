// The spine's hot paths: a hub raise, resuming waiting routines, an empty headless frame.
// Targets: <= 50 ns per handler, <= 100 ns per routine resume, <= 5 us per empty frame, and no heap
// allocation in a steady-state frame (reported as allocs_per_iter).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "common/allocation_counter.h"
#include "common/test_world.h"
#include "core/event_manager.h"

namespace {

struct Listener {
    int calls = 0;
    void OnWon() { ++calls; }
};

void BM_RaiseWithTenHandlers(benchmark::State& state) {
    EventManager hub;
    hub.Init();
    std::vector<Listener> listeners(10);
    // The vector already has its full size here, so no listener changes address after it
    // subscribes.
    for (auto& l : listeners) hub.levelEvents->OnLevelWon.Subscribe<&Listener::OnWon>(l);
    // Opened after the subscriptions, so what they allocate stays out of the count.
    bench::AllocationScope allocations;
    for (auto _ : state) hub.levelEvents->OnLevelWon.Raise();
    benchmark::DoNotOptimize(listeners[9].calls);
    // kIsRate divides the handler calls by the elapsed seconds and kInvert flips the result into
    // seconds per call: 1,000,000 raises in 0.2 s are 10,000,000 calls, so 20 ns each.
    state.counters["ns_per_handler"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 10,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_iter"] =
        static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaiseWithTenHandlers);

class Waiter : public engine::Component {
public:
    engine::Routine Forever() {
        // The loop never ends, so the number of waiting routines stays constant however many
        // iterations are timed.
        for (;;) co_await engine::NextFrame{};
    }
};

void BM_ResumeThousandRoutines(benchmark::State& state) {
    TestWorld t;
    Waiter& w = t.scene().CreateObject("W").AddComponent<Waiter>();
    t.RunFrames(1);
    for (int i = 0; i < 1000; ++i) w.StartRoutine(w.Forever());
    // These frames let the routines reach their steady wait before counting begins, keeping the
    // cost of starting them out of the figures.
    t.RunFrames(2);
    bench::AllocationScope allocations;
    for (auto _ : state) t.RunFrames(1);
    // The whole frame's time is shared among the 1000 routines, so the frame's fixed cost is
    // included in each one's figure.
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_iter"] =
        static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ResumeThousandRoutines);

// The world gets no objects from this benchmark, which makes its time the base cost contained in
// the routine benchmark's frames.
void BM_EmptyHeadlessFrame(benchmark::State& state) {
    TestWorld t;
    t.RunFrames(2);
    bench::AllocationScope allocations;
    for (auto _ : state) t.RunFrames(1);
    state.counters["allocs_per_iter"] =
        static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EmptyHeadlessFrame);

}  // namespace

BENCHMARK_MAIN();
