// Texts as textures. A laid-out text (text_layout.h) is rendered once, its lines in white, and tinted
// when drawn, so a colour fade costs nothing. Textures of texts that were not drawn for a while are
// freed, so changing texts (a level number) do not pile up.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"

namespace engine {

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
    TextCache(SDL_Renderer& renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The lines of `layout`, each aligned by `align` in the block; null when nothing can be drawn.
    const TextImage* Get(const TextLayout& layout, int outlinePx, TextAlign align);
    /// Frees the textures not used since `frames` calls ago.
    void EndFrame(int64_t keepFrames = 120);

    size_t Size() const { return texts_.size(); }

private:
    // Face, size, outline, alignment, the lines joined by line breaks.
    using TextKey = std::tuple<FontFace, int, int, int, std::string>;
    struct Entry {
        TextImage image;
        int64_t lastUsed = 0;
    };

    SDL_Texture* Render(const TextLayout& layout, int outlinePx, TextAlign align, int& width, int& height);

    SDL_Renderer& renderer_;
    FontLibrary& fonts_;
    std::map<TextKey, Entry> texts_;
    int64_t frame_ = 0;
};

}  // namespace engine
