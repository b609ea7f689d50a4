// The engine's open fonts, through SDL_ttf (FreeType underneath; no window or renderer needed, so the
// headless tests measure with the fonts the desktop draws with). A face is opened once and resized as
// asked, since opening a CJK collection costs far more than a change of size.
#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/text/font_choice.h"

namespace engine {

class ErrorLog;

class FontLibrary {
public:
    /// `log` (may be null) hears of each face that cannot be opened, once.
    explicit FontLibrary(ErrorLog* log = nullptr);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The font of `face` set to `pixelSize` (pixels per em) and `outlinePx`; null when the face cannot be
    /// opened. Valid until the next call that names another size or outline of the same face.
    TTF_Font* Use(const FontFace& face, int pixelSize, int outlinePx = 0);
    /// Whether the library started (SDL_ttf could be initialised).
    bool Started() const { return started_; }

    /// The width of `utf8` in `font`, in pixels (0 for an empty run).
    static int Width(TTF_Font* font, std::string_view utf8);
    /// Whether `font` has a glyph of its own for `codepoint`.
    static bool Provides(TTF_Font* font, uint32_t codepoint);

private:
    struct Open {
        struct Closer {
            void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
        };
        std::unique_ptr<TTF_Font, Closer> font;  // null: the face failed
        int pixelSize = 0;
        int outlinePx = 0;
    };

    ErrorLog* log_;
    bool started_ = false;
    std::map<FontFace, Open> faces_;
};

}  // namespace engine
