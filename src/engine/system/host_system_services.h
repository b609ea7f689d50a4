// System services of the desktop and headless backends: the device language, opening URLs, the
// application identifier, and the two memory hooks.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/system.h"

namespace engine {

enum class UrlOpening : unsigned char {
    /// Headless: a URL is written to the error log as "open URL <url>" and recorded, nothing is started.
    LogOnly,
    /// Desktop: the URL is handed to `xdg-open` (found on PATH) as its one argument, without a shell.
    Browser,
};

class HostSystemServices final : public SystemServices {
public:
    /// `applicationId` comes from content/config/app.json (`application_id`). `log` must outlive this.
    HostSystemServices(SystemLanguage language, std::string applicationId, UrlOpening opening, ErrorLog& log)
        : language_(language), applicationId_(std::move(applicationId)), opening_(opening), log_(log) {}
    ~HostSystemServices() override;
    HostSystemServices(const HostSystemServices&) = delete;
    HostSystemServices& operator=(const HostSystemServices&) = delete;

    SystemLanguage Language() const override { return language_; }
    /// Opens only `https://` URLs without spaces or control characters: the store page is all the game
    /// opens, and anything else (a `file:` path, an argument that a launcher could read as an option) is
    /// refused with one line on the error log. The launcher runs in the background; it is never waited for.
    void OpenUrl(std::string_view url) override;
    std::string ApplicationIdentifier() const override { return applicationId_; }
    /// No-op: the engine has no collector, and none of its caches needs trimming yet.
    void CollectGarbage() override {}
    /// No-op: assets are released when the last reference to them goes.
    void UnloadUnusedAssets() override {}

    /// The URLs opened so far (logged or handed to the launcher), in order; refused ones are not listed.
    const std::vector<std::string>& OpenedUrls() const { return opened_; }
    /// Waits for every launcher started so far to exit (tests).
    void WaitForLaunchers();

private:
    void ReapLaunchers();

    SystemLanguage language_;
    std::string applicationId_;
    UrlOpening opening_;
    ErrorLog& log_;
    std::vector<std::string> opened_;
    std::vector<pid_t> launchers_;
};

}  // namespace engine
