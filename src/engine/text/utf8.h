// Reading UTF-8 text one code point at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

/// The code point that starts at byte `i` of `utf8`; moves `i` past it. A byte that does not start a
/// well-formed sequence reads as U+FFFD and is passed over alone.
uint32_t NextCodepoint(std::string_view utf8, size_t& i);

}  // namespace engine
