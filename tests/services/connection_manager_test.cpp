// The connectivity check: the 1.5 s deadline on the real-time clock, polled once per frame, and the
// reachability fallback when a ping finishes without a measured time.
#include "services/connection_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "common/hub_journal.h"
#include "common/test_world.h"

namespace {

using testing::ElementsAre;

/// A ping seen done from `doneAt` seconds of real time on, with `ms` as its time; never with no `doneAt`.
class FakeNetwork final : public engine::Network {
public:
    // The clock is held by reference, so it has to outlive the network. The pings read this same
    // clock through the network.
    explicit FakeNetwork(const engine::FrameTime& time) : time_(time) {}
    // Seconds from a ping's start until it is done. StartPing reads it once, so a change affects
    // only pings started later; empty means never done.
    std::optional<double> doneAfter;
    int ms = 40;
    engine::Reachability reachability = engine::Reachability::ViaLocalAreaNetwork;
    int live = 0;  // pings not yet released

    std::unique_ptr<engine::Ping> StartPing(std::string_view) override {
        std::optional<engine::Nanos> at;
        // The delay becomes a fixed instant here: 0.04 gives the clock's value now plus 40 ms,
        // whatever doneAfter is set to afterwards.
        if (doneAfter) at = time_.RealtimeNanos() + engine::SecondsToNanos(*doneAfter);
        return std::make_unique<FakePing>(*this, at);
    }
    engine::Reachability GetReachability() const override { return reachability; }

private:
    // Keeps a reference to its network, which must therefore outlive each ping; the constructor
    // and destructor keep the live count.
    struct FakePing final : engine::Ping {
        FakePing(FakeNetwork& n, std::optional<engine::Nanos> at) : net(n), doneAt(at) { ++net.live; }
        ~FakePing() override { --net.live; }
        // An empty doneAt is false before the clock is read. The comparison includes equality, so
        // a delay of 0.0 is done in the very frame of the start.
        bool IsDone() const override { return doneAt && net.time_.RealtimeNanos() >= *doneAt; }
        // Read at the time of the call, unlike doneAt, so a later change of ms also reaches a
        // running ping.
        int Time() const override { return net.ms; }
        FakeNetwork& net;
        std::optional<engine::Nanos> doneAt;
    };
    const engine::FrameTime& time_;
};

// Members are built in the order they are declared: the world first, since the journal and the
// network take its clock, and the manager last, since it is given the hub, the network and the
// world.
struct ConnectionFixture {
    TestWorld t;
    EventManager hub;
    HubJournal journal{t.world.Time()};
    FakeNetwork network{t.world.Time()};
    ConnectionManager manager{
        {.pingAddress = "127.0.0.1", .events = hub, .network = network, .world = t.world}};

    ConnectionFixture() {
        t.world.LoadScene("Game");
        hub.Init();
        hub.SetObserver(&journal);
        manager.Init();
        t.RunFrames(3);
    }
    /// Starts a check and runs until it answers; returns the answer's event and its seconds after the start.
    std::pair<std::string, double> Check() {
        const double start = engine::NanosToSeconds(t.world.Time().RealtimeNanos());
        // Index at which the start event will be recorded. With 3 entries already there,
        // PingStarted becomes entry 3 and the answer entry 4, so the wait is for 5 entries.
        const size_t before = journal.entries.size();
        hub.adEvents->PingStarted.Raise();
        t.RunUntil([&] { return journal.entries.size() >= before + 2; }, 600);
        // The time of -1.0 lies below each case's lower bound, so a missing answer fails on the
        // time as well as on the name.
        if (journal.entries.size() < before + 2) return {"no answer", -1.0};
        const auto& answer = journal.entries[before + 1];
        return {answer.name, answer.seconds - start};
    }
};

TEST(ConnectionManagerTest, TheCheckerLivesOnItsOwnObject) {
    ConnectionFixture f;
    // An assertion that stops the test, because the next line dereferences the checker.
    ASSERT_TRUE(f.manager.connectionChecker);
    EXPECT_EQ(f.manager.connectionChecker->Owner().Name(), "Connection Checker");
}

TEST(ConnectionManagerTest, AnswersByPingAndReachability) {
    constexpr double kFrame = 1.0 / 60.0;
    struct Case {
        const char* name;
        std::optional<double> doneAfter;
        int ms;
        engine::Reachability reachability;
        const char* answer;
        double atOrAfter;  // seconds after the start: the first frame at or after this
    };
    using R = engine::Reachability;
    // The first row has no network, yet resolves: a measured time above 0 outweighs reachability.
    // In the third row the ping is done just as the deadline falls, and the deadline wins. The
    // last three have a time of 0 or -1, so reachability decides.
    const Case cases[] = {
        {"answered after 40 ms", 0.04, 40, R::NotReachable, "AdEvents.PingResolved", 0.04},
        {"never answers", std::nullopt, 0, R::ViaLocalAreaNetwork, "AdEvents.PingFailed", 1.5},
        {"first seen done at the deadline", 1.5, 40, R::ViaLocalAreaNetwork, "AdEvents.PingFailed", 1.5},
        {"no time, local network", 0.0, 0, R::ViaLocalAreaNetwork, "AdEvents.PingResolved", 0.0},
        {"no time, carrier network", 0.0, -1, R::ViaCarrierDataNetwork, "AdEvents.PingResolved", 0.0},
        {"no time, no network", 0.0, 0, R::NotReachable, "AdEvents.PingFailed", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectionFixture f;
        f.network.doneAfter = c.doneAfter;
        f.network.ms = c.ms;
        f.network.reachability = c.reachability;
        const auto [answer, after] = f.Check();
        EXPECT_EQ(answer, c.answer);
        // The answer must fall in a window one frame wide. For 0.04 that is from 0.04 up to about
        // 0.0567 s, which the third frame, at 0.05 s, meets; the 1e-9 absorbs rounding in the
        // subtraction of seconds.
        EXPECT_GE(after, c.atOrAfter - 1e-9);
        EXPECT_LT(after, c.atOrAfter + kFrame - 1e-9);
        EXPECT_EQ(f.network.live, 0);  // released whatever the outcome
        EXPECT_EQ(f.manager.connectionChecker->RunningRoutineCount(), 0);
    }
}

TEST(ConnectionManagerTest, TwoChecksRunSideBySideAndEachAnswers) {
    ConnectionFixture f;
    f.network.doneAfter = 0.1;
    f.hub.adEvents->PingStarted.Raise();
    f.t.RunFrames(3);
    // Three frames are 0.05 s, so the first ping, due at 0.1 s, is still running. It keeps its own
    // instant; only the second check gets a ping that never finishes.
    f.network.doneAfter = std::nullopt;
    f.hub.adEvents->PingStarted.Raise();
    EXPECT_EQ(f.manager.connectionChecker->RunningRoutineCount(), 2);
    // 120 frames are 2 s, enough for the second check to pass its 1.5 s deadline.
    f.t.RunFrames(120);
    EXPECT_THAT(f.journal.Names("AdEvents.Ping"),
                ElementsAre("AdEvents.PingStarted", "AdEvents.PingStarted", "AdEvents.PingResolved",
                            "AdEvents.PingFailed"));
}

}  // namespace
