// Which font file draws a text. A text names its font's regular and bold cuts; one that names none gets
// the default face for its characters: DejaVu Sans (fonts-dejavu-core) for Latin, Cyrillic and Greek,
// Noto Sans CJK (fonts-noto-cjk) for any text that holds Japanese, Chinese or Korean characters (it covers
// Latin too, so mixed texts stay in one face).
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
    friend auto operator<=>(const FontFace&, const FontFace&) = default;
};

/// True when `utf8` holds a character of the CJK scripts (kana, Han, Hangul, full-width forms).
bool HasCjkCharacters(std::string_view utf8);

/// The face for `text` in `font`, in its bold cut when `bold` (or when the font's name contains "Bold"):
/// the font's own file (relative paths are inside `contentFolder`; a font without a bold cut draws bold in
/// its regular one), or the default for the text's characters when the font names no file.
FontFace ChooseFontFace(const FontAsset& font, bool bold, std::string_view text,
                        const std::string& contentFolder);

/// The default face for `text`, ignoring any file the font names (the fallback when that file fails or
/// lacks some of the text's characters).
FontFace DefaultFontFace(std::string_view text, bool bold);

}  // namespace engine
