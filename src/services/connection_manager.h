// The connectivity check before a rewarded advert: AdEvents.PingStarted starts a ping of Ping_Address with a
// limit of 1.5 s of real time, answered by AdEvents.PingResolved or AdEvents.PingFailed.
#pragma once

#include <functional>
#include <string>

#include "platform/frame_loop.h"
#include "platform/network.h"
#include "platform/scene.h"

class EventManager;

class ConnectionManager {
public:
    /// Runs the pings, one frame routine per check, polled once per frame.
    class ConnectionChecker final : public engine::Component {
    public:
        explicit ConnectionChecker(engine::Network& network) : network_(&network) {}
        /// Starts one check and returns; its first poll runs inside this call. `callback` runs exactly once:
        /// true when the ping finished before the deadline with a measured time, or without one while the
        /// device reports a network; false when it ran out of time or the device has no network.
        void Ping(std::string address, float timeout, std::function<void(bool)> callback);

    private:
        engine::Routine Check(std::string address, float timeout, std::function<void(bool)> callback);
        engine::Network* network_;
    };

    struct Wiring {
        /// A setting ("a.b.c.d"); a release build sets a public address that answers pings.
        std::string pingAddress;
        EventManager& events;
        engine::Network& network;
        engine::World& world;
    };
    explicit ConnectionManager(const Wiring& wiring)
        : Ping_Address(wiring.pingAddress),
          m_events(wiring.events),
          network(wiring.network),
          world(wiring.world) {}
    ConnectionManager(const ConnectionManager&) = delete;
    ConnectionManager& operator=(const ConnectionManager&) = delete;

    /// The address pinged.
    const std::string Ping_Address;
    static constexpr float Ping_Timeout = 1.5f;

    EventManager& m_events;
    engine::Network& network;
    engine::World& world;

    /// Created by Init in the active scene, on an object named "Connection Checker".
    engine::Ref<ConnectionChecker> connectionChecker;

    void Init();

private:
    void PingForAds();
    void OnPingFinished(bool success);
};
