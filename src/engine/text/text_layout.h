// How a text sits in its box: the face that draws it, the size it is drawn at, and its lines. The
// desktop renderer draws exactly these lines, and the text-fit check measures them, so what is checked is
// what is seen.
//
// Fitting: the text is wrapped at the box's width (line_breaking.h) at its own size; while the wrapped
// block is wider or taller than the box the size goes down a pixel at a time, to the text's minimum. A
// text that does not fit even at its minimum is laid out at the minimum and marked as not fitting.
//
// Faces: the text's own face, unless it cannot be opened or lacks a glyph for one of the text's
// characters; then the default face for the characters (font_choice.h), when that one has them all.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/text/font_choice.h"
#include "engine/text/font_library.h"
#include "platform/ui.h"

namespace engine {

struct TextLayoutRequest {
    std::string text;
    FontFace face;
    /// Drawn with when `face` fails or lacks characters.
    FontFace fallback;
    int pixelSize = 0;
    int minPixelSize = 0;
    int boxWidth = 0;
    int boxHeight = 0;
};

struct TextLayout {
    /// The face the lines are drawn with.
    FontFace face;
    /// True when the text's own face could not draw it and the fallback does.
    bool fellBack = false;
    /// Characters that the face drawing the text has no glyph for (shown as empty boxes).
    std::vector<uint32_t> missingGlyphs;
    int pixelSize = 0;
    /// Distance from one line's top to the next one's.
    int lineSkip = 0;
    /// Height of one line (ascent and descent).
    int lineHeight = 0;
    std::vector<std::string> lines;
    std::vector<int> lineWidths;
    /// The block of lines: its widest line, and from the top of the first line to the bottom of the last.
    int width = 0;
    int height = 0;
    /// Whether the block lies within the box.
    bool fits = false;
    /// False when no font could be opened at all (nothing is drawn).
    bool drawable = false;
};

/// Lays out `request` with the fonts of `fonts`.
TextLayout LayOutText(FontLibrary& fonts, const TextLayoutRequest& request);

/// The request for a UI text whose box is `boxWidth` x `boxHeight` pixels at `pixelsPerUnit` screen pixels
/// per canvas unit.
TextLayoutRequest RequestFor(const Text& text, float boxWidth, float boxHeight, float pixelsPerUnit,
                             const std::string& contentFolder);

/// Layouts kept while they are asked for: a text that stays on screen is laid out once.
class TextLayouter {
public:
    explicit TextLayouter(FontLibrary& fonts) : fonts_(fonts) {}
    const TextLayout& LayOut(const TextLayoutRequest& request);
    /// Forgets the layouts not asked for in the last `keepFrames` frames.
    void EndFrame(int64_t keepFrames = 120);
    FontLibrary& Fonts() { return fonts_; }
    size_t Size() const { return layouts_.size(); }

private:
    using Key = std::tuple<std::string, FontFace, FontFace, int, int, int, int>;
    struct Entry {
        TextLayout layout;
        int64_t lastUsed = 0;
    };
    FontLibrary& fonts_;
    std::map<Key, Entry> layouts_;
    int64_t frame_ = 0;
};

}  // namespace engine
