/*
 * Walks the text once with a single position, taking a dot before every part but the first, and
 * gives up at the first mismatch.
 */
#include "engine/net/ipv4_address.h"

namespace engine {

std::optional<std::array<uint8_t, 4>> ParseIpv4(std::string_view text) {
    std::array<uint8_t, 4> bytes{};
    size_t pos = 0;
    for (size_t part = 0; part < bytes.size(); ++part) {
        if (part > 0) {
            if (pos >= text.size() || text[pos] != '.') return std::nullopt;
            ++pos;
        }
        const size_t begin = pos;
        unsigned value = 0;
        // Stopping at three digits keeps `value` within 999; in "1234.0.0.1" the 4 then stands
        // where a dot must be.
        while (pos < text.size() && pos - begin < 3 && text[pos] >= '0' && text[pos] <= '9') {
            value = value * 10 + static_cast<unsigned>(text[pos] - '0');
            ++pos;
        }
        const size_t digits = pos - begin;
        if (digits == 0 || value > 255 || (digits > 1 && text[begin] == '0')) return std::nullopt;
        bytes[part] = static_cast<uint8_t>(value);
    }
    if (pos != text.size()) return std::nullopt;
    return bytes;
}

}  // namespace engine
