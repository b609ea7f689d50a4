/*
 * Writes error lines to standard error or gathers them in memory, with a mutex in each log so that
 * threads can report at the same time.
 */
#include "engine/system/error_logs.h"

#include <cstdio>

namespace engine {

void StderrErrorLog::Error(std::string_view line) {
    std::lock_guard lock(mutex_);
    // A string_view need not end in a null character, so the length is passed as the precision.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
}

void CapturingErrorLog::Error(std::string_view line) {
    {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(line);
    }
    // Forwarding waits until the lock is released, so a slow target does not hold up readers of
    // the captured lines.
    if (forward_) forward_->Error(line);
}

std::vector<std::string> CapturingErrorLog::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

size_t CapturingErrorLog::Count(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const auto& l : lines_) n += l.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

void CapturingErrorLog::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
