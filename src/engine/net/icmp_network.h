// The device's real network on Linux: an ICMP echo through an unprivileged ICMP datagram socket, and the
// reachability status from the system's network interfaces.
//
// A ping never blocks: the request is sent when the ping starts, and every IsDone() reads whatever reply
// has arrived without waiting. Where the system refuses the socket (the process's group is outside
// net.ipv4.ping_group_range), or the request cannot be sent, the ping is done at once with no measured
// time, and the game falls back on the reachability status.
//
// Reachability: an interface that is up, is not the loopback and has an IPv4 address counts as a local
// area network. The interface list cannot tell a carrier data network apart, so ViaCarrierDataNetwork is
// never reported here.
#pragma once

#include "platform/network.h"

namespace engine {

class IcmpNetwork final : public Network {
public:
    /// Starts an echo request to `address` ("a.b.c.d"); a malformed address is done at once with no time.
    std::unique_ptr<Ping> StartPing(std::string_view address) override;
    Reachability GetReachability() const override;
};

}  // namespace engine
