// Network services: a ping of an IPv4 address and the device's reachability status.
#pragma once

#include <memory>
#include <string_view>

namespace engine {

enum class Reachability : unsigned char { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

/// One ping in flight. Destroying it releases it.
class Ping {
public:
    virtual ~Ping() = default;
    virtual bool IsDone() const = 0;
    /// Round-trip time in milliseconds once done; not positive when no time was measured.
    virtual int Time() const = 0;
};

class Network {
public:
    virtual ~Network() = default;
    /// Starts a ping of the IPv4 address `address` ("a.b.c.d").
    virtual std::unique_ptr<Ping> StartPing(std::string_view address) = 0;
    virtual Reachability GetReachability() const = 0;
};

}  // namespace engine
