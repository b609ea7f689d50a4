// Error logs: standard error for the game, a buffer for tests (optionally both).
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system.h"

namespace engine {

/// Writes each line to standard error. Safe to call from any thread (background loaders report here).
class StderrErrorLog final : public ErrorLog {
public:
    void Error(std::string_view line) override;

private:
    std::mutex mutex_;
};

/// Keeps every line in memory; can forward to another log as well.
class CapturingErrorLog final : public ErrorLog {
public:
    explicit CapturingErrorLog(ErrorLog* forward = nullptr) : forward_(forward) {}
    void Error(std::string_view line) override;

    std::vector<std::string> Lines() const;
    /// Lines containing `fragment`.
    size_t Count(std::string_view fragment) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    ErrorLog* forward_;
};

}  // namespace engine
