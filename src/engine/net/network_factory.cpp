/*
 * Chooses between the device's network and the simulated one, which alone is given the frame
 * clock.
 */
#include "engine/net/network_factory.h"

#include "engine/net/icmp_network.h"

namespace engine {

std::unique_ptr<Network> CreateNetwork(NetworkBackend backend,
                                       const std::optional<SimulatedNetworkConfig>& simulated,
                                       const FrameTime& time) {
    if (backend == NetworkBackend::Desktop && !simulated) return std::make_unique<IcmpNetwork>();
    // With no `simulated`, only a headless run gets here, and it takes the config's defaults.
    return std::make_unique<SimulatedNetwork>(time, simulated.value_or(SimulatedNetworkConfig{}));
}

}  // namespace engine
