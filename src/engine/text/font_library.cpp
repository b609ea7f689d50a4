/*
 * Opens fonts through SDL_ttf and keeps one handle per face, which is resized and re-outlined in
 * place for each request. Use returns that shared handle, so a caller must finish measuring or
 * drawing with it before asking for the same face in another size or outline.
 */
#include "engine/text/font_library.h"

#include <algorithm>

#include "platform/system.h"

namespace engine {

namespace {
constexpr int kLargestPixelSize = 1024;
}

FontLibrary::FontLibrary(ErrorLog* log) : log_(log) {
    // SDL_ttf counts its initialisations, so the renderer's library and a test's can live side by side.
    started_ = TTF_Init() == 0;
    if (!started_ && log_) log_->Error(std::string("cannot start the font renderer: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // The fonts must be closed before TTF_Quit, and members would be destroyed only after this
    // body has run.
    faces_.clear();
    if (started_) TTF_Quit();
}

TTF_Font* FontLibrary::Use(const FontFace& face, int pixelSize, int outlinePx) {
    if (!started_ || pixelSize <= 0) return nullptr;
    pixelSize = std::min(pixelSize, kLargestPixelSize);
    auto it = faces_.find(face);
    if (it == faces_.end()) {
        Open open;
        open.font.reset(TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index));
        if (!open.font) {
            // The entry stays with a null font, so later texts skip the face quietly.
            if (log_) log_->Error("font " + face.path + " cannot be opened: " + TTF_GetError());
        } else {
            open.pixelSize = pixelSize;
        }
        it = faces_.emplace(face, std::move(open)).first;
    }
    Open& open = it->second;
    if (!open.font) return nullptr;
    // Changing the size or the outline makes SDL_ttf discard the font's cached glyphs, so each is
    // set only when it differs from the last request.
    if (open.pixelSize != pixelSize) {
        TTF_SetFontSize(open.font.get(), pixelSize);
        open.pixelSize = pixelSize;
    }
    if (open.outlinePx != outlinePx) {
        TTF_SetFontOutline(open.font.get(), outlinePx);
        open.outlinePx = outlinePx;
    }
    return open.font.get();
}

int FontLibrary::Width(TTF_Font* font, std::string_view utf8) {
    if (!font || utf8.empty()) return 0;
    // TTF_SizeUTF8 needs a null-terminated string, which a string_view does not promise.
    const std::string text(utf8);
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

bool FontLibrary::Provides(TTF_Font* font, uint32_t codepoint) {
    return font && TTF_GlyphIsProvided32(font, codepoint) != 0;
}

}  // namespace engine
