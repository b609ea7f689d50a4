// What the fuzz targets share: a failed expectation aborts (libFuzzer keeps the input as a crash), and an
// error log that holds every line and checks that each is one line.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system.h"

/// Aborts with `what` on standard error when `ok` is false.
inline void Expect(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz expectation failed: %s\n", what);
    std::abort();
}

/// The lines a reader wrote; a line that holds a line break would split a log line and fails at once.
class LineLog final : public engine::ErrorLog {
public:
    void Error(std::string_view line) override {
        Expect(line.find('\n') == std::string_view::npos && line.find('\r') == std::string_view::npos,
               "an error line holds a line break");
        lines.emplace_back(line);
    }
    std::vector<std::string> lines;
};
