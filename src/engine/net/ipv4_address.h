// Dotted IPv4 addresses ("a.b.c.d"), as the ping setting and the command line give them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

/// The four bytes of a dotted-decimal IPv4 address: exactly four decimal parts from 0 to 255, no sign,
/// no leading zeros ("010" could be read as octal elsewhere), nothing around them. None for anything else.
std::optional<std::array<uint8_t, 4>> ParseIpv4(std::string_view text);

}  // namespace engine
