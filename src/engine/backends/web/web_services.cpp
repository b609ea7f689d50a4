// The browser's side of the device services the desktop gets from its operating system: the store page
// opens in a new tab, and the network is the simulation, since a page can send no ping (and this build's
// pages talk to no server but their own). The connectivity check therefore always finds the simulated
// local network, which is what a game played offline from the home screen should see.
#include <algorithm>

#include "engine/backends/web/js_imports.h"
#include "engine/net/network_factory.h"
#include "engine/system/host_system_services.h"

namespace engine {

namespace {

bool IsOpenable(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size() || url.substr(0, kScheme.size()) != kScheme) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

}  // namespace

HostSystemServices::~HostSystemServices() = default;

void HostSystemServices::OpenUrl(std::string_view url) {
    if (!IsOpenable(url)) {
        log_.Error("refused to open URL " + std::string(url.substr(0, 200)) +
                   " (only https:// addresses without spaces are opened)");
        return;
    }
    const std::string target(url);
    // As a headless run logs it; the page opens it either way, in a new tab.
    if (opening_ == UrlOpening::LogOnly) log_.Error("open URL " + target);
    opened_.push_back(target);
    js::OpenUrl(target.data(), static_cast<int32_t>(target.size()));
}

void HostSystemServices::ReapLaunchers() {}
void HostSystemServices::WaitForLaunchers() {}

std::unique_ptr<Network> CreateNetwork(NetworkBackend, const std::optional<SimulatedNetworkConfig>& simulated,
                                       const FrameTime& time) {
    return std::make_unique<SimulatedNetwork>(time, simulated.value_or(SimulatedNetworkConfig{}));
}

}  // namespace engine
