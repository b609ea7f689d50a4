/*
 * Picks a font file by path first and by characters second: ChooseFontFace keeps the path a font
 * names, and otherwise DefaultFontFace scans the text with HasCjkCharacters to pick one of four
 * fixed system files. Nothing here opens a file or checks that it exists, so a missing font shows
 * only when the caller loads it.
 */
#include "engine/backends/sdl/font_choice.h"

#include <cstdint>
#include <filesystem>

#include "platform/ui.h"

namespace engine {

namespace {

constexpr const char* kLatinRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kLatinBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kCjkRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kCjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

bool IsCjk(uint32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) ||  // Hangul Jamo
           (c >= 0x2E80 && c <= 0x9FFF) ||  // CJK radicals, punctuation, kana, unified ideographs
           (c >= 0xA960 && c <= 0xA97F) ||  // Hangul Jamo extended
           (c >= 0xAC00 && c <= 0xD7FF) ||  // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width and half-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

}  // namespace

// The lead byte tells how many continuation bytes follow, and each adds six bits: E3 81 8B gives
// 0x3, then 0xC1, then 0x304B, which is kana. The scan ends at the first CJK character.
bool HasCjkCharacters(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        // ASCII and stray continuation bytes keep this value, which is below every CJK range.
        uint32_t c = lead;
        if (lead >= 0xF0) {
            extra = 3;
            c = lead & 0x07u;
        } else if (lead >= 0xE0) {
            extra = 2;
            c = lead & 0x0Fu;
        } else if (lead >= 0xC0) {
            extra = 1;
            c = lead & 0x1Fu;
        }
        ++i;
        // The bound on i keeps a sequence cut short by the end of the text from reading past it.
        for (int k = 0; k < extra && i < utf8.size(); ++k, ++i) {
            c = (c << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3Fu);
        }
        if (IsCjk(c)) return true;
    }
    return false;
}

FontFace DefaultFontFace(std::string_view text, bool bold) {
    if (HasCjkCharacters(text)) return {bold ? kCjkBold : kCjkRegular, 0};  // face 0: the Japanese cut
    return {bold ? kLatinBold : kLatinRegular, 0};
}

FontFace ChooseFontFace(const FontAsset& font, std::string_view text, const std::string& contentFolder) {
    // The search is case-sensitive: a name with only "bold" gets the regular face.
    if (font.path.empty()) return DefaultFontFace(text, font.name.find("Bold") != std::string::npos);
    const std::filesystem::path path(font.path);
    if (path.is_absolute()) return {font.path, 0};
    return {(std::filesystem::path(contentFolder) / path).string(), 0};
}

}  // namespace engine
