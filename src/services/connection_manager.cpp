/*
 * Answers each connectivity request with a success or failure event. The manager listens to the
 * hub and turns the result into an event, while a scene component runs the wait as a routine.
 */
#include "services/connection_manager.h"

#include "core/event_manager.h"

void ConnectionManager::Init() {
    engine::SceneObject& host = world.ActiveScene().CreateObject("Connection Checker");
    connectionChecker = &host.AddComponent<ConnectionChecker>(network);
    m_events.adEvents->PingStarted.Subscribe<&ConnectionManager::PingForAds>(*this);
}

void ConnectionManager::PingForAds() {
    if (!connectionChecker) return;
    // The callback holds this manager's address, so the manager must outlive a running check. A
    // new check does not cancel an earlier one; each gives its own answer.
    connectionChecker->Ping(Ping_Address, Ping_Timeout, [this](bool success) { OnPingFinished(success); });
}

void ConnectionManager::OnPingFinished(bool success) {
    if (success) {
        m_events.adEvents->PingResolved.Raise();
    } else {
        m_events.adEvents->PingFailed.Raise();
    }
}

void ConnectionManager::ConnectionChecker::Ping(std::string address, float timeout,
                                                std::function<void(bool)> callback) {
    StartRoutine(Check(std::move(address), timeout, std::move(callback)));
}

// The parameters are taken by value because the routine outlives the call that starts it.
engine::Routine ConnectionManager::ConnectionChecker::Check(std::string address, float timeout,
                                                            std::function<void(bool)> callback) {
    std::unique_ptr<engine::Ping> ping = network_->StartPing(address);
    const engine::FrameTime& time = GetWorld().Time();
    const engine::Nanos deadline =
        time.RealtimeNanos() + engine::SecondsToNanos(static_cast<double>(timeout));
    // The deadline is tested before the ping at every poll: an answer first seen at or after it is a
    // failure too.
    while (true) {
        if (time.RealtimeNanos() >= deadline) {
            // The ping is released before the callback, so none is left running while listeners
            // react.
            ping.reset();
            callback(false);
            co_return;
        }
        if (ping->IsDone()) break;
        co_await engine::NextFrame{};
    }
    // A finished ping with time 0 is decided by the device's reachability.
    const bool connected =
        ping->Time() > 0 || network_->GetReachability() != engine::Reachability::NotReachable;
    ping.reset();
    callback(connected);
}
