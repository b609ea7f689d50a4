// The values the kill test's writer stores: a text whose length and letters follow its number, so a torn
// or mixed-up value cannot pass for a whole one.
#pragma once

#include <cstdint>
#include <string>

inline std::string PrefsPayload(int32_t i) {
    return std::to_string(i) + ":" +
           std::string(3000 + static_cast<size_t>(i % 1000), static_cast<char>('a' + i % 26));
}
