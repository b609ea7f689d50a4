// Which network the game gets.
#pragma once

#include <memory>
#include <optional>

#include "engine/net/simulated_network.h"
#include "platform/frame_loop.h"
#include "platform/network.h"

namespace engine {

enum class NetworkBackend : unsigned char { Headless, Desktop };

/// The network for a run. Headless runs always simulate: `simulated` (the `network` field of `--sdk`) or
/// the simulation's defaults (40 ms, local network). A desktop run uses the device's real network unless
/// `simulated` is given, so QA can still script a bad connection there. `time` must outlive the network.
std::unique_ptr<Network> CreateNetwork(NetworkBackend backend,
                                       const std::optional<SimulatedNetworkConfig>& simulated,
                                       const FrameTime& time);

}  // namespace engine
