// 32-bit sums that stop at the ends of the range: a signed overflow is undefined behaviour in C++.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

/// a + b, clamped to the range of int32_t.
constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

/// a - b, clamped to the range of int32_t.
constexpr int32_t SaturatingSub(int32_t a, int32_t b) {
    const int64_t difference = static_cast<int64_t>(a) - b;
    return static_cast<int32_t>(std::clamp<int64_t>(difference, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
