/*
 * Opens web addresses by starting xdg-open as a child process, or only logs them in log-only mode.
 * An address must pass the https check first and is recorded once it has been logged or its
 * launcher started. Launcher pids are kept until the children are collected: without blocking at
 * the next OpenUrl and in the destructor, or by blocking in WaitForLaunchers.
 */
#include "engine/system/host_system_services.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace engine {
namespace {

bool IsOpenable(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size() || url.substr(0, kScheme.size()) != kScheme) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a control
        // character without this cast.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

// For the refusal line: the log takes one line, so control characters are shown as '?'.
std::string Printable(std::string_view text) {
    std::string out(text.substr(0, 200));
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) c = '?';
    }
    return out;
}

}  // namespace

HostSystemServices::~HostSystemServices() {
    ReapLaunchers();
}

void HostSystemServices::OpenUrl(std::string_view url) {
    ReapLaunchers();
    if (!IsOpenable(url)) {
        log_.Error("refused to open URL " + Printable(url) +
                   " (only https:// addresses without spaces are opened)");
        return;
    }
    const std::string target(url);
    if (opening_ == UrlOpening::LogOnly) {
        log_.Error("open URL " + target);
        opened_.push_back(target);
        return;
    }
    // posix_spawnp runs the launcher directly: the URL reaches it as one argument, never through a shell.
    char program[] = "xdg-open";
    std::string argument = target;
    char* argv[] = {program, argument.data(), nullptr};
    // The game's own files (logs, the preferences store) are none of the launcher's business.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    ::posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number instead of setting errno, so the message is made from
    // `rc`.
    if (rc != 0) {
        log_.Error("cannot open URL " + target + ": xdg-open could not be started (" + std::strerror(rc) +
                   ")");
        return;
    }
    launchers_.push_back(pid);
    opened_.push_back(target);
}

void HostSystemServices::ReapLaunchers() {
    std::erase_if(launchers_, [](pid_t pid) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        // waitpid gives 0 while the child still runs, which keeps its pid for a later pass. ECHILD
        // means there is no such child left to collect, so that pid is dropped as well.
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

void HostSystemServices::WaitForLaunchers() {
    for (pid_t pid : launchers_) {
        int status = 0;
        // A signal can break off the wait with EINTR; it is then repeated until the child is
        // collected or another error ends it.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    launchers_.clear();
}

}  // namespace engine
