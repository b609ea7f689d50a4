/*
 * Decodes one UTF-8 sequence per call; `i` must be below the size on entry, and every path moves
 * it by at least one byte, so a loop over the text ends.
 */
#include "engine/text/utf8.h"

namespace engine {

uint32_t NextCodepoint(std::string_view utf8, size_t& i) {
    constexpr uint32_t kReplacement = 0xFFFD;
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int extra = 0;
    uint32_t c = lead;
    if (lead < 0x80) {
        ++i;
        return c;
    }
    if (lead >= 0xF0) {
        extra = 3;
        c = lead & 0x07u;
    } else if (lead >= 0xE0) {
        extra = 2;
        c = lead & 0x0Fu;
    } else if (lead >= 0xC0) {
        extra = 1;
        c = lead & 0x1Fu;
    } else {
        ++i;  // a continuation byte on its own
        return kReplacement;
    }
    if (lead >= 0xF8 || i + static_cast<size_t>(extra) >= utf8.size()) {  // cut short at the end
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
        if ((b & 0xC0u) != 0x80u) {
            // Only the lead byte is passed, so the byte that broke the sequence is read afresh: C3
            // 41 gives U+FFFD, then 'A'.
            ++i;
            return kReplacement;
        }
        // For E2 82 AC, `c` goes from 0x2 to 0x82 to 0x20AC.
        c = (c << 6) | (b & 0x3Fu);
    }
    i += static_cast<size_t>(extra) + 1;
    return c;
}

}  // namespace engine
