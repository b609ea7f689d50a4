/*
 * Picks the font file and face index for a text. A font that names a file gets that file, joined
 * to the content folder when the path is relative; otherwise the text is scanned, and a single CJK
 * character moves all of it to the CJK font. Only paths are built here: whether the file exists is
 * not checked.
 */
#include "engine/text/font_choice.h"

#include <cstdint>
#include <filesystem>

#include "engine/text/utf8.h"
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

bool HasCjkCharacters(std::string_view utf8) {
    // The loop has no step of its own and relies on NextCodepoint to move `i` past the bytes it
    // has read.
    for (size_t i = 0; i < utf8.size();) {
        if (IsCjk(NextCodepoint(utf8, i))) return true;
    }
    return false;
}

FontFace DefaultFontFace(std::string_view text, bool bold) {
    if (HasCjkCharacters(text)) return {bold ? kCjkBold : kCjkRegular, 0};  // face 0: the Japanese cut
    return {bold ? kLatinBold : kLatinRegular, 0};
}

FontFace ChooseFontFace(const FontAsset& font, bool bold, std::string_view text,
                        const std::string& contentFolder) {
    // This comes before the default is chosen, so a bold name also selects the default's bold
    // file. The match is case-sensitive.
    bold = bold || font.name.find("Bold") != std::string::npos;
    if (font.path.empty()) return DefaultFontFace(text, bold);
    // `faceIndex` applies to whichever file is chosen, so a regular and a bold collection must
    // hold the wanted face at the same index.
    const std::string& file = bold && !font.boldPath.empty() ? font.boldPath : font.path;
    const std::filesystem::path path(file);
    const std::string full =
        path.is_absolute() ? file : (std::filesystem::path(contentFolder) / path).string();
    return {full, font.faceIndex};
}

}  // namespace engine
