// Texts as textures. Fonts are opened once per (face, pixel size, outline); a text is rendered once, in
// white, and tinted when drawn, so a colour fade costs nothing. Textures of texts that were not drawn for
// a while are freed, so changing texts (a level number) do not pile up.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/backends/sdl/font_choice.h"

namespace engine {

class ErrorLog;

/// A rendered text: white glyphs on a transparent ground, and the same text as outline when asked for.
struct TextImage {
    SDL_Texture* face = nullptr;
    SDL_Texture* outline = nullptr;  // larger by the outline width on each side
    int width = 0;
    int height = 0;
    int outlinePx = 0;
};

enum class TextAlign : uint8_t { Left, Center, Right };

class TextCache {
public:
    TextCache(SDL_Renderer& renderer, ErrorLog& log) : renderer_(renderer), log_(log) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The text drawn with `face` at `pixelSize`, wrapped at `wrapWidth` pixels (0: only at line breaks),
    /// its lines aligned by `align`. Null when no font could draw it (logged once per face).
    const TextImage* Get(const FontFace& face, int pixelSize, int outlinePx, int wrapWidth, TextAlign align,
                         const std::string& text);
    /// Frees the textures not used since `frames` calls ago.
    void EndFrame(int64_t keepFrames = 120);

    size_t Size() const { return texts_.size(); }
    size_t FontCount() const { return fonts_.size(); }

private:
    using FontKey = std::tuple<std::string, long, int, int>;  // path, face index, pixel size, outline
    using TextKey = std::tuple<std::string, long, int, int, int, int, std::string>;
    struct FontCloser {
        void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    };
    struct Entry {
        TextImage image;
        int64_t lastUsed = 0;
    };

    TTF_Font* Font(const FontFace& face, int pixelSize, int outlinePx);
    SDL_Texture* Render(TTF_Font* font, int wrapWidth, TextAlign align, const std::string& text);

    SDL_Renderer& renderer_;
    ErrorLog& log_;
    std::map<FontKey, std::unique_ptr<TTF_Font, FontCloser>> fonts_;  // null entries: the face failed
    std::map<TextKey, Entry> texts_;
    int64_t frame_ = 0;
};

}  // namespace engine
