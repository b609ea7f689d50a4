// Font metrics for the engine's text layout in the browser build (web/include/ttf/SDL_ttf.h): a font is
// the page's web font for a (file, face) pair, at a size and outline; the page answers heights from the
// font file's own metrics and widths from its Canvas 2D, so the lines are broken where the page draws them.
#include <SDL_ttf.h>

#include <cstring>
#include <string>

#include "engine/backends/web/js_imports.h"

struct TTF_Font {
    int32_t id;  // the page's font
    int size;
    int outline;
};

extern "C" {

int TTF_Init(void) {
    return 0;
}

void TTF_Quit(void) {}

const char* TTF_GetError(void) {
    return "the page has no such font";
}

TTF_Font* TTF_OpenFontIndex(const char* file, int ptsize, long index) {
    const std::string key = std::string(file) + "#" + std::to_string(index);
    const int32_t id = engine::js::FontOpen(key.data(), static_cast<int32_t>(key.size()));
    if (id < 0) return nullptr;
    return new TTF_Font{id, ptsize, 0};
}

void TTF_CloseFont(TTF_Font* font) {
    delete font;
}

int TTF_SetFontSize(TTF_Font* font, int ptsize) {
    font->size = ptsize;
    return 0;
}

void TTF_SetFontOutline(TTF_Font* font, int outline) {
    font->outline = outline;
}

int TTF_FontHeight(const TTF_Font* font) {
    return engine::js::FontMetric(font->id, font->size, 0) + 2 * font->outline;
}

int TTF_FontLineSkip(const TTF_Font* font) {
    return engine::js::FontMetric(font->id, font->size, 1);
}

int TTF_SizeUTF8(TTF_Font* font, const char* text, int* w, int* h) {
    const int32_t width =
        engine::js::TextWidth(font->id, font->size, text, static_cast<int32_t>(std::strlen(text)));
    if (w) *w = width + 2 * font->outline;
    if (h) *h = TTF_FontHeight(font);
    return 0;
}

int TTF_GlyphIsProvided32(TTF_Font* font, uint32_t ch) {
    return engine::js::FontHas(font->id, static_cast<int32_t>(ch));
}

}  // extern "C"
