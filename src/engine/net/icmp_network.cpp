#include "engine/net/icmp_network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/net/ipv4_address.h"

namespace engine {
namespace {

// The round trip is the ping's own measurement, taken when the reply is read: frame times would round it
// up to a whole frame.
using Clock = std::chrono::steady_clock;

std::atomic<uint16_t> g_nextSequence{1};

class IcmpPing final : public Ping {
public:
    explicit IcmpPing(std::string_view address) {
        const auto bytes = ParseIpv4(address);
        if (!bytes) return;
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd_ < 0) return;  // refused (EACCES outside ping_group_range): done without a time

        sockaddr_in to{};
        to.sin_family = AF_INET;
        std::memcpy(&to.sin_addr, bytes->data(), bytes->size());

        // The kernel fills in the identifier and the checksum of a datagram ICMP socket.
        sequence_ = g_nextSequence.fetch_add(1);
        unsigned char request[16] = {};
        request[0] = ICMP_ECHO;
        request[6] = static_cast<unsigned char>(sequence_ >> 8);
        request[7] = static_cast<unsigned char>(sequence_ & 0xff);
        std::memcpy(request + 8, "inkling", 7);
        sentAt_ = Clock::now();
        if (::sendto(fd_, request, sizeof request, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) <
            0) {
            Close();  // no route, no network: done without a time
            return;
        }
        done_ = false;
    }
    ~IcmpPing() override { Close(); }
    IcmpPing(const IcmpPing&) = delete;
    IcmpPing& operator=(const IcmpPing&) = delete;

    bool IsDone() const override {
        if (!done_) Poll();
        return done_;
    }
    int Time() const override { return IsDone() ? timeMs_ : -1; }

private:
    void Poll() const {
        unsigned char reply[1500];
        for (;;) {
            const ssize_t n = ::recv(fd_, reply, sizeof reply, MSG_DONTWAIT);
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK) return;
                if (errno == EINTR) continue;
                Finish(-1);  // an ICMP error came back (host or network unreachable)
                return;
            }
            // The socket only receives replies to its own identifier; match the sequence too, so a late
            // answer to an earlier request on a reused port is not taken for this one.
            if (n < 8 || reply[0] != ICMP_ECHOREPLY) continue;
            const auto sequence = static_cast<uint16_t>((reply[6] << 8) | reply[7]);
            if (sequence != sequence_) continue;
            const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sentAt_);
            // Whole milliseconds, rounded up: a reply under a millisecond still measured a time.
            Finish(std::max(1, static_cast<int>((micros.count() + 999) / 1000)));
            return;
        }
    }
    void Finish(int timeMs) const {
        done_ = true;
        timeMs_ = timeMs;
        Close();  // nothing more to read: give the socket back now, not when the game releases the ping
    }
    void Close() const {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    mutable int fd_ = -1;
    mutable bool done_ = true;  // until the request is on its way
    mutable int timeMs_ = -1;
    uint16_t sequence_ = 0;
    Clock::time_point sentAt_;
};

}  // namespace

std::unique_ptr<Ping> IcmpNetwork::StartPing(std::string_view address) {
    return std::make_unique<IcmpPing>(address);
}

Reachability IcmpNetwork::GetReachability() const {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return Reachability::NotReachable;
    Reachability result = Reachability::NotReachable;
    for (const ifaddrs* ifa = list; ifa; ifa = ifa->ifa_next) {
        if (ifa->ifa_addr && ifa->ifa_addr->sa_family == AF_INET && (ifa->ifa_flags & IFF_UP) &&
            !(ifa->ifa_flags & IFF_LOOPBACK)) {
            result = Reachability::ViaLocalAreaNetwork;
            break;
        }
    }
    ::freeifaddrs(list);
    return result;
}

}  // namespace engine
