// The network behind the connectivity check: the simulated one on the frame clock, the factory's choice,
// and the real ICMP socket path, which runs only inside a network namespace of the test's own so that
// nothing ever leaves the loopback of a private stack.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/if_tun.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <type_traits>

#include "common/test_world.h"
#include "engine/net/icmp_network.h"
#include "engine/net/ipv4_address.h"
#include "engine/net/network_factory.h"
#include "engine/net/simulated_network.h"

namespace {

TEST(Ipv4Address, OnlyPlainDottedDecimalIsAnAddress) {
    EXPECT_EQ(engine::ParseIpv4("127.0.0.1"), (std::array<uint8_t, 4>{127, 0, 0, 1}));
    EXPECT_EQ(engine::ParseIpv4("255.255.255.0"), (std::array<uint8_t, 4>{255, 255, 255, 0}));
    // Rejected are wrong counts of parts, numbers above 255, leading zeros (which some parsers
    // read as octal), spaces, signs, names, IPv6 and prefix lengths.
    for (const char* bad :
         {"", "1.2.3", "1.2.3.4.5", "256.1.1.1", "1.2.3.04", "1..2.3", " 1.2.3.4", "1.2.3.4 ", "-1.2.3.4",
          "1.2.3.a", "1234.1.1.1", "localhost", "::1", "1.2.3.4/8"}) {
        EXPECT_FALSE(engine::ParseIpv4(bad)) << bad;
    }
}

TEST(SimulatedNetwork, PingsAnswerOnTheFrameClockAsConfigured) {
    struct Case {
        const char* what;
        engine::SimulatedNetworkConfig config;
        const char* address;
        // Frames are counted from StartPing, and 0 means that the ping is done before another
        // frame runs.
        int doneAfterFrames;  // -1: never
        // A positive time means that an answer came. An instant answer therefore reads as 1, and a
        // ping that ends without an answer as -1.
        int time;
    };
    using engine::Reachability;
    const Case cases[] = {
        // 40 ms is first reached at the third frame (50 ms) after the start.
        {"answers after 40 ms", {40, Reachability::ViaLocalAreaNetwork}, "127.0.0.1", 3, 40},
        {"answers at once with a time", {0, Reachability::ViaLocalAreaNetwork}, "127.0.0.1", 0, 1},
        {"never answers", {std::nullopt, Reachability::ViaLocalAreaNetwork}, "127.0.0.1", -1, -1},
        {"never answers on a carrier network",
         {std::nullopt, Reachability::ViaCarrierDataNetwork},
         "127.0.0.1",
         -1,
         -1},
        {"no network: done at once, no time", {40, Reachability::NotReachable}, "127.0.0.1", 0, -1},
        {"malformed address: done at once, no time",
         {40, Reachability::ViaLocalAreaNetwork},
         "127.0.0",
         0,
         -1},
    };
    for (const Case& c : cases) {
        TestWorld t;
        engine::SimulatedNetwork network(t.world.Time(), c.config);
        EXPECT_EQ(network.GetReachability(), c.config.reachability) << c.what;
        // Moves the clock on first: ten frames are about 167 ms, so a delay measured from the
        // clock's zero instead of from the ping would end the 40 ms case at once.
        t.RunFrames(10);
        const auto ping = network.StartPing(c.address);
        int frames = 0;
        // The frame limit ends the cases that never answer; the check below turns an unfinished
        // ping into -1.
        while (!ping->IsDone() && frames < 200) {
            EXPECT_LE(ping->Time(), 0) << c.what << ": no time before it is done";
            t.RunFrames(1);
            ++frames;
        }
        EXPECT_EQ(ping->IsDone() ? frames : -1, c.doneAfterFrames) << c.what;
        EXPECT_EQ(ping->Time(), c.time) << c.what;
        // An address is recorded even when it is malformed or there is no network.
        EXPECT_THAT(network.PingedAddresses(), testing::ElementsAre(c.address));
    }
}

TEST(NetworkFactory, HeadlessAlwaysSimulatesAndTheDesktopOnlyWithoutTheSdkField) {
    TestWorld t;
    // These settings differ from the defaults, so the Desktop network below shows by its answer
    // that it took them.
    const engine::SimulatedNetworkConfig offline{std::nullopt, engine::Reachability::NotReachable};
    const auto headless =
        engine::CreateNetwork(engine::NetworkBackend::Headless, std::nullopt, t.world.Time());
    const auto* simulated = dynamic_cast<engine::SimulatedNetwork*>(headless.get());
    ASSERT_NE(simulated, nullptr);
    EXPECT_EQ(simulated->GetReachability(), engine::Reachability::ViaLocalAreaNetwork);
    const auto ping = headless->StartPing("127.0.0.1");
    t.RunFrames(4);
    EXPECT_EQ(ping->Time(), 40) << "the simulation's defaults";

    const auto scripted = engine::CreateNetwork(engine::NetworkBackend::Desktop, offline, t.world.Time());
    ASSERT_NE(dynamic_cast<engine::SimulatedNetwork*>(scripted.get()), nullptr);
    EXPECT_EQ(scripted->GetReachability(), engine::Reachability::NotReachable);
    // Built but never asked to ping, so this test sends no packet.
    const auto real = engine::CreateNetwork(engine::NetworkBackend::Desktop, std::nullopt, t.world.Time());
    EXPECT_NE(dynamic_cast<engine::IcmpNetwork*>(real.get()), nullptr);
}

// --- The real socket, in a network namespace of its own -------------------------------------------------

/// What a body run in the namespace reports back; `skip` non-empty: the machine could not run it.
template <class Report>
struct Outcome {
    // The struct travels through a pipe as raw bytes, so the reason is a plain array: a
    // std::string would carry a pointer into the child's memory.
    Report report{};
    char skip[200] = {};
};

bool WriteFile(const char* path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    // Without the flush a refused write would surface only when the stream closes, after the
    // result was worked out.
    out.flush();
    return out.good();
}

// The socket serves only as a handle for the requests. The current flags are read first so that
// setting IFF_UP keeps the others, and copying one byte less than the name's size leaves its
// closing zero.
bool BringUp(const char* name, int socketFd) {
    ifreq ifr{};
    std::strncpy(ifr.ifr_name, name, IFNAMSIZ - 1);
    if (::ioctl(socketFd, SIOCGIFFLAGS, &ifr) < 0) return false;
    ifr.ifr_flags = static_cast<short>(ifr.ifr_flags | IFF_UP);
    return ::ioctl(socketFd, SIOCSIFFLAGS, &ifr) == 0;
}

/// Runs `body` in a child process inside a new user and network namespace (only a loopback, down), with
/// the namespace's ping group range set to `pingGroups` (null: left at the kernel's default, "1 0", which
/// no group is in). The child's stack sees no other network.
template <class Report>
Outcome<Report> InOwnNetworkNamespace(const char* pingGroups, Report (*body)(Outcome<Report>&)) {
    static_assert(std::is_trivially_copyable_v<Report>);
    Outcome<Report> outcome;
    int fds[2];
    if (::pipe(fds) != 0) {
        std::snprintf(outcome.skip, sizeof outcome.skip, "pipe: %s", std::strerror(errno));
        return outcome;
    }
    // Read before unshare: inside the new namespace the ids read as the overflow id until they are
    // mapped.
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    // The namespaces are entered in a child, which leaves the test process's own network alone. A
    // new user namespace also needs a process with a single thread, which a forked child is.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        Outcome<Report> child;
        // The order matters: an unprivileged process may write gid_map only after setgroups is
        // denied. A map of "0 1000 1" makes user 0 inside stand for user 1000 outside, for one id,
        // which gives the child root's rights over its own network.
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) {
            std::snprintf(child.skip, sizeof child.skip, "no user and network namespace here: %s",
                          std::strerror(errno));
        } else if (!WriteFile("/proc/self/setgroups", "deny") ||
                   !WriteFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
                   !WriteFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
            std::snprintf(child.skip, sizeof child.skip, "cannot map the namespace's root");
        } else if (pingGroups && !WriteFile("/proc/sys/net/ipv4/ping_group_range", pingGroups)) {
            // Only the mapped group 0 exists in the namespace, so "0 0" is as wide as the range can be.
            std::snprintf(child.skip, sizeof child.skip,
                          "cannot set net.ipv4.ping_group_range in the namespace");
        } else {
            // The body may fill `skip` itself when the machine lacks something; the test then
            // ignores the report.
            child.report = body(child);
        }
        // A short or failed write is noticed by the parent through the byte count. _exit passes
        // over the exit handlers and output buffers inherited from the test process, which would
        // otherwise run or be printed twice.
        [[maybe_unused]] const ssize_t n = ::write(fds[1], &child, sizeof child);
        ::_exit(0);
    }
    ::close(fds[1]);
    size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&outcome);
    // A read may bring only part of the struct, hence the loop. It also ends when the child dies,
    // because the parent has closed its own write end; with that open, read would wait forever.
    while (got < sizeof outcome) {
        const ssize_t n = ::read(fds[0], bytes + got, sizeof outcome - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A partly filled outcome, or none at all after a failed fork, becomes a skip.
    if (got != sizeof outcome) std::snprintf(outcome.skip, sizeof outcome.skip, "the namespace child died");
    return outcome;
}

struct PingResult {
    bool done = false;
    int time = 0;
};

/// Polls the way the game does, without blocking, for at most a second of real time.
PingResult PingOnce(const char* address) {
    engine::IcmpNetwork network;
    const auto ping = network.StartPing(address);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!ping->IsDone() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return {ping->IsDone(), ping->Time()};
}

struct PingReport {
    PingResult loopbackDown;
    PingResult loopbackUp;
    PingResult malformed;
};

TEST(IcmpNetwork, LoopbackPingsAnswerWithATimeAndFailuresFinishWithout) {
    // The body returns plain values and the checks run in the parent, as a failure recorded in the
    // child would be lost at _exit. "0 0" lets group 0, the mapped one, open ICMP datagram
    // sockets.
    const auto outcome = InOwnNetworkNamespace<PingReport>("0 0", [](Outcome<PingReport>& o) {
        PingReport r;
        // Has to come before BringUp: a new namespace starts with its loopback down, so there is
        // no route.
        r.loopbackDown = PingOnce("127.0.0.1");
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        if (!BringUp("lo", fd)) std::snprintf(o.skip, sizeof o.skip, "cannot bring the loopback up");
        ::close(fd);
        r.loopbackUp = PingOnce("127.0.0.1");
        r.malformed = PingOnce("127.0.0.256");
        return r;
    });
    if (outcome.skip[0]) GTEST_SKIP() << outcome.skip;
    EXPECT_TRUE(outcome.report.loopbackDown.done) << "no route: done at once";
    EXPECT_LE(outcome.report.loopbackDown.time, 0);
    EXPECT_TRUE(outcome.report.loopbackUp.done);
    EXPECT_GE(outcome.report.loopbackUp.time, 1) << "an answer under a millisecond still reads as a time";
    EXPECT_LT(outcome.report.loopbackUp.time, 1000);
    EXPECT_TRUE(outcome.report.malformed.done);
    EXPECT_LE(outcome.report.malformed.time, 0);
}

TEST(IcmpNetwork, ARefusedSocketFinishesThePingWithNoMeasuredTime) {
    // A new namespace starts with the empty range "1 0": no group may open an ICMP datagram socket.
    const auto outcome = InOwnNetworkNamespace<PingResult>(nullptr, [](Outcome<PingResult>&) {
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        // With the loopback up, a missing route can't be what ends the ping.
        BringUp("lo", fd);
        ::close(fd);
        return PingOnce("127.0.0.1");
    });
    if (outcome.skip[0]) GTEST_SKIP() << outcome.skip;
    EXPECT_TRUE(outcome.report.done);
    EXPECT_LE(outcome.report.time, 0);
}

struct ReachabilityReport {
    engine::Reachability loopbackOnly;
    engine::Reachability withInterface;
};

TEST(IcmpNetwork, OnlyAnUpNonLoopbackIpv4InterfaceCountsAsALocalNetwork) {
    const auto outcome = InOwnNetworkNamespace<ReachabilityReport>("0 0", [](Outcome<ReachabilityReport>& o) {
        ReachabilityReport r{};
        // One network object answers both queries, so the second answer shows that the interfaces
        // are read at each call.
        const engine::IcmpNetwork network;
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        BringUp("lo", fd);
        r.loopbackOnly = network.GetReachability();
        // A TUN interface with an address: a network interface that nothing can reach through.
        const int tun = ::open("/dev/net/tun", O_RDWR | O_CLOEXEC);
        ifreq ifr{};
        std::strncpy(ifr.ifr_name, "inkling0", IFNAMSIZ - 1);
        // The interface exists while `tun` is open, so the descriptor is kept open over the second
        // query.
        ifr.ifr_flags = IFF_TUN | IFF_NO_PI;
        if (tun < 0 || ::ioctl(tun, TUNSETIFF, &ifr) < 0) {
            std::snprintf(o.skip, sizeof o.skip, "no TUN device to stand for a network interface");
            return r;
        }
        // A fresh ifreq, because its flags and its address share one union.
        ifreq addr{};
        std::strncpy(addr.ifr_name, "inkling0", IFNAMSIZ - 1);
        sockaddr_in in{};
        in.sin_family = AF_INET;
        in.sin_addr.s_addr = htonl(0x0a4d0001);  // 10.77.0.1, inside the namespace only
        std::memcpy(&addr.ifr_addr, &in, sizeof in);
        if (::ioctl(fd, SIOCSIFADDR, &addr) < 0 || !BringUp("inkling0", fd)) {
            std::snprintf(o.skip, sizeof o.skip, "cannot configure the TUN interface");
            return r;
        }
        r.withInterface = network.GetReachability();
        ::close(fd);
        return r;
    });
    if (outcome.skip[0]) GTEST_SKIP() << outcome.skip;
    EXPECT_EQ(outcome.report.loopbackOnly, engine::Reachability::NotReachable);
    EXPECT_EQ(outcome.report.withInterface, engine::Reachability::ViaLocalAreaNetwork);
}

}  // namespace
