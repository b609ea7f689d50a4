/*
 * Turns a text and a pixel box into wrapped, measured lines and keeps the results between frames.
 * RequestFor converts canvas units to whole pixels and picks two candidate faces; LayOutText
 * settles on one of them at the largest size, then calls Fill at falling sizes until the block
 * fits. TextLayouter runs that search only for a request it has not stored. EndFrame belongs at
 * the end of each frame, since its counter is what ages the stored layouts.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/line_breaking.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {

// Every character but the controls and the invisible joiners shows a glyph (no-break spaces too: a font
// without one draws an empty box).
bool NeedsGlyph(uint32_t c) {
    return c > ' ' && c != 0x2060 && c != 0xFEFF;
}

std::vector<uint32_t> MissingGlyphs(TTF_Font* font, const std::string& text) {
    std::vector<uint32_t> missing;
    for (size_t i = 0; i < text.size();) {
        const uint32_t c = NextCodepoint(text, i);
        if (NeedsGlyph(c) && !FontLibrary::Provides(font, c) &&
            std::find(missing.begin(), missing.end(), c) == missing.end()) {
            missing.push_back(c);
        }
    }
    return missing;
}

// Wraps the text at `px` and measures the block.
void Fill(TTF_Font* font, const TextLayoutRequest& request, int px, TextLayout& out) {
    out.pixelSize = px;
    out.lineSkip = TTF_FontLineSkip(font);
    out.lineHeight = TTF_FontHeight(font);
    out.lines = BreakLines(request.text, request.boxWidth,
                           [font](std::string_view run) { return FontLibrary::Width(font, run); });
    out.lineWidths.clear();
    out.width = 0;
    for (const std::string& line : out.lines) {
        out.lineWidths.push_back(FontLibrary::Width(font, line));
        out.width = std::max(out.width, out.lineWidths.back());
    }
    const int n = static_cast<int>(out.lines.size());
    // The last line adds its full height instead of a skip: three lines with skip 20 and height 24
    // make 2 * 20 + 24 = 64.
    out.height = n == 0 ? 0 : (n - 1) * out.lineSkip + out.lineHeight;
    out.fits = out.width <= request.boxWidth && out.height <= request.boxHeight;
}

}  // namespace

TextLayout LayOutText(FontLibrary& fonts, const TextLayoutRequest& request) {
    TextLayout out;
    const int top = std::max(1, request.pixelSize);
    // Keeps 1 <= bottom <= top, so the size loop runs at least once: size 20 with minimum 30 gives
    // bottom 20 and a single pass.
    const int bottom = std::clamp(request.minPixelSize, 1, top);

    // The face: the text's own where it can draw every character, else the fallback where that can.
    out.face = request.face;
    TTF_Font* font = fonts.Use(request.face, top);
    if (font) out.missingGlyphs = MissingGlyphs(font, request.text);
    // A face that failed to open gives way to any fallback that opens, even one lacking
    // characters; a face that opened gives way only to a fallback lacking none, and otherwise
    // keeps its own missing list.
    if ((!font || !out.missingGlyphs.empty()) && !(request.fallback == request.face)) {
        if (TTF_Font* other = fonts.Use(request.fallback, top)) {
            std::vector<uint32_t> missing = MissingGlyphs(other, request.text);
            if (!font || missing.empty()) {
                out.face = request.fallback;
                out.fellBack = true;
                out.missingGlyphs = std::move(missing);
            }
        }
    }
    if (!fonts.Use(out.face, top)) return out;
    out.drawable = true;

    // A face has one open font that Use resizes, so each size is requested right before it is
    // measured.
    for (int px = top; px >= bottom; --px) {
        Fill(fonts.Use(out.face, px), request, px, out);
        if (out.fits) return out;
    }
    return out;  // laid out at the minimum, not fitting
}

TextLayoutRequest RequestFor(const Text& text, float boxWidth, float boxHeight, float pixelsPerUnit,
                             const std::string& contentFolder) {
    TextLayoutRequest request;
    request.text = text.text;
    const bool bold = text.material.bold;
    request.face = ChooseFontFace(text.font, bold, text.text, contentFolder);
    request.fallback = DefaultFontFace(text.text, bold || text.font.name.find("Bold") != std::string::npos);
    request.pixelSize = static_cast<int>(std::lround(text.fontSize * pixelsPerUnit));
    request.minPixelSize = static_cast<int>(std::lround(text.MinFontSize() * pixelsPerUnit));
    // A box a hair over a whole pixel still takes the pixel's worth of text.
    request.boxWidth = std::max(0, static_cast<int>(std::floor(boxWidth + 0.01f)));
    request.boxHeight = std::max(0, static_cast<int>(std::floor(boxHeight + 0.01f)));
    return request;
}

const TextLayout& TextLayouter::LayOut(const TextLayoutRequest& request) {
    Key key{request.text,         request.face,     request.fallback, request.pixelSize,
            request.minPixelSize, request.boxWidth, request.boxHeight};
    auto it = layouts_.find(key);
    if (it == layouts_.end())
        it = layouts_.emplace(std::move(key), Entry{LayOutText(fonts_, request), 0}).first;
    it->second.lastUsed = frame_;
    // References into a std::map survive later insertions, so the returned layout stays usable
    // until EndFrame erases it.
    return it->second.layout;
}

void TextLayouter::EndFrame(int64_t keepFrames) {
    ++frame_;
    // The sweep runs on every 30th frame: with keepFrames 120, a layout last used at frame 5
    // survives frame 120 (age 115) and goes at 150 (age 145).
    if (frame_ % 30 != 0) return;
    std::erase_if(layouts_, [&](const auto& kv) { return frame_ - kv.second.lastUsed > keepFrames; });
}

}  // namespace engine
