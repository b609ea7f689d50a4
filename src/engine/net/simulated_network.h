// The simulated network of tests and automation (the `network` field of `--sdk FILE`): a ping answers
// after a set latency of real time on the frame clock, or never, and the reachability status is whatever
// the configuration says. Nothing is sent anywhere.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/frame_loop.h"
#include "platform/network.h"

namespace engine {

struct SimulatedNetworkConfig {
    /// Milliseconds of real time until a ping answers; none: pings never answer.
    std::optional<int> pingMs = 40;
    /// The reported status. NotReachable also makes every ping fail at once, as a send with no network
    /// does: done, with no measured time.
    Reachability reachability = Reachability::ViaLocalAreaNetwork;
};

class SimulatedNetwork final : public Network {
public:
    SimulatedNetwork(const FrameTime& time, SimulatedNetworkConfig config) : time_(time), config_(config) {}

    /// A ping of a malformed address is done at once with no measured time.
    std::unique_ptr<Ping> StartPing(std::string_view address) override;
    Reachability GetReachability() const override { return config_.reachability; }

    /// Every address pinged so far, in order (for tests).
    const std::vector<std::string>& PingedAddresses() const { return pinged_; }

private:
    const FrameTime& time_;
    SimulatedNetworkConfig config_;
    std::vector<std::string> pinged_;
};

}  // namespace engine
