#include "engine/net/simulated_network.h"

#include <algorithm>

#include "engine/net/ipv4_address.h"

namespace engine {
namespace {

class SimulatedPing final : public Ping {
public:
    // `doneAt` none: never answers. `timeMs` not positive: done without a measured time.
    SimulatedPing(const FrameTime& time, std::optional<Nanos> doneAt, int timeMs)
        : time_(time), doneAt_(doneAt), timeMs_(timeMs) {}

    bool IsDone() const override { return doneAt_ && time_.RealtimeNanos() >= *doneAt_; }
    int Time() const override { return IsDone() ? timeMs_ : -1; }

private:
    const FrameTime& time_;
    std::optional<Nanos> doneAt_;
    int timeMs_;
};

}  // namespace

std::unique_ptr<Ping> SimulatedNetwork::StartPing(std::string_view address) {
    pinged_.emplace_back(address);
    const Nanos now = time_.RealtimeNanos();
    if (!ParseIpv4(address) || config_.reachability == Reachability::NotReachable) {
        return std::make_unique<SimulatedPing>(time_, now, -1);
    }
    if (!config_.pingMs) return std::make_unique<SimulatedPing>(time_, std::nullopt, -1);
    // An answer always carries a time: one under a millisecond reads as 1, never as "not measured".
    const Nanos latency = static_cast<Nanos>(*config_.pingMs) * (kNanosPerSecond / 1000);
    return std::make_unique<SimulatedPing>(time_, now + latency, std::max(1, *config_.pingMs));
}

}  // namespace engine
