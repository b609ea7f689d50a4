// Where a text may break into lines, and the greedy filling of lines up to a width.
//
// The rules are a small part of the Unicode line-breaking algorithm, enough for the game's ten languages:
// - a line break character ('\n') always breaks;
// - a line may break after a run of spaces (the spaces stay at the end of the line and take no width) and
//   after a hyphen that follows a letter ("Gratis-|Tipps");
// - scripts written without spaces (Han, kana, CJK punctuation and full-width forms) may break between any
//   two characters, except before closing punctuation, small kana, the prolonged sound mark and the
//   iteration marks, and after opening brackets (the Japanese and Chinese line-start and line-end rules);
// - Hangul is set word by word: Korean is written with spaces between words;
// - no-break spaces (U+00A0, U+202F: French puts one before "?", "!" and ":") and the word joiner never
//   break, nor does a combining mark leave its letter;
// - a word wider than the whole line breaks between its characters, as a last resort.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The width of a run of text in pixels.
using MeasureText = std::function<int(std::string_view)>;

/// The lines of `text` filled greedily up to `maxWidth` pixels, each without the spaces at its end (a
/// line that starts after a wrap has none at its start either). An empty text gives no line; an empty
/// line of the text (two line breaks in a row) gives an empty line.
std::vector<std::string> BreakLines(std::string_view text, int maxWidth, const MeasureText& measure);

}  // namespace engine
