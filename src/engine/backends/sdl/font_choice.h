// Which font file draws a text. A text names its font file; one that names none gets the default font
// for its characters: DejaVu Sans for Latin, Cyrillic and Greek, Noto Sans CJK for any text that holds
// Japanese, Chinese or Korean characters (it covers Latin too, so mixed texts stay in one face). Both come
// from Debian's font packages.
#pragma once

#include <string>
#include <string_view>

namespace engine {

struct FontAsset;

/// A font file and the face inside it (collections hold several).
struct FontFace {
    std::string path;
    long index = 0;
    friend bool operator==(const FontFace&, const FontFace&) = default;
};

/// True when `utf8` holds a character of the CJK scripts (kana, Han, Hangul, full-width forms).
bool HasCjkCharacters(std::string_view utf8);

/// The face for `text` in `font`: the font's own file (relative paths are inside `contentFolder`), or the
/// default for its characters when the font names no file. A font whose name contains "Bold" gets the
/// bold default.
FontFace ChooseFontFace(const FontAsset& font, std::string_view text, const std::string& contentFolder);

/// The default face for `text`, ignoring any file the font names (the fallback when that file fails).
FontFace DefaultFontFace(std::string_view text, bool bold);

}  // namespace engine
