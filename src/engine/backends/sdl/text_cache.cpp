/*
 * Turns laid-out text into SDL textures and keeps them in a map for reuse. Get looks a text up by
 * its key and on a miss has Render draw the face and, if wanted, the outline; each hit or
 * insertion stamps the entry with the current frame. EndFrame advances that frame count and frees
 * entries whose stamp is too old, so it has to be called once a frame.
 */
#include "engine/backends/sdl/text_cache.h"

#include <algorithm>

namespace engine {

// Has to run before the renderer is destroyed, since SDL frees a renderer's textures along with
// it.
TextCache::~TextCache() {
    for (auto& [key, entry] : texts_) {
        if (entry.image.face) SDL_DestroyTexture(entry.image.face);
        if (entry.image.outline) SDL_DestroyTexture(entry.image.outline);
    }
}

SDL_Texture* TextCache::Render(const TextLayout& layout, int outlinePx, TextAlign align, int& width,
                               int& height) {
    TTF_Font* font = fonts_.Use(layout.face, layout.pixelSize, outlinePx);
    if (!font) return nullptr;
    // The block the layout measured, grown by the outline on each side; lines step by the line skip.
    width = layout.width + 2 * outlinePx;
    height = layout.height + 2 * outlinePx;
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return nullptr;
    // White at alpha 0, so the blended glyph edges stay white and only their alpha fades.
    SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const std::string& line = layout.lines[i];
        if (line.empty()) continue;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
        if (!glyphs) continue;
        // Both widths grow by the outline, so face and outline get the same x. A 60 pixel line
        // centred in a 100 pixel block starts at (100 - 60) / 2 = 20; with an outline of 2 it is
        // (104 - 64) / 2 = 20 again.
        const int lineWidth = layout.lineWidths[i] + 2 * outlinePx;
        int x = 0;
        if (align == TextAlign::Center) x = (width - lineWidth) / 2;
        if (align == TextAlign::Right) x = width - lineWidth;
        SDL_Rect to{x, static_cast<int>(i) * layout.lineSkip, glyphs->w, glyphs->h};
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(glyphs, nullptr, block, &to);
        SDL_FreeSurface(glyphs);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(&renderer_, block);
    SDL_FreeSurface(block);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

const TextImage* TextCache::Get(const TextLayout& layout, int outlinePx, TextAlign align) {
    if (!layout.drawable || layout.lines.empty() || layout.pixelSize <= 0) return nullptr;
    std::string joined;
    for (const std::string& line : layout.lines) {
        if (!joined.empty()) joined += '\n';
        joined += line;
    }
    if (joined.find_first_not_of('\n') == std::string::npos) return nullptr;
    TextKey key{layout.face, layout.pixelSize, outlinePx, static_cast<int>(align), std::move(joined)};
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second.image;
    }
    Entry entry;
    entry.lastUsed = frame_;
    entry.image.face = Render(layout, 0, align, entry.image.width, entry.image.height);
    // A failed face is not cached, so the next Get tries again. A failed outline still leaves a
    // usable face, cached with `outlinePx` 0.
    if (!entry.image.face) return nullptr;
    if (outlinePx > 0) {
        int w = 0;
        int h = 0;
        entry.image.outline = Render(layout, outlinePx, align, w, h);
        if (entry.image.outline) entry.image.outlinePx = outlinePx;
    }
    // Map nodes do not move, so the pointer stays valid until a sweep in EndFrame erases the
    // entry.
    return &texts_.emplace(std::move(key), entry).first->second.image;
}

void TextCache::EndFrame(int64_t keepFrames) {
    ++frame_;
    if (frame_ % 30 != 0) return;  // a sweep now and then is enough
    std::erase_if(texts_, [&](auto& kv) {
        // With 120 frames to keep, a text last used in frame 10 survives the sweep at 120 (age
        // 110) and goes at 150 (age 140).
        if (frame_ - kv.second.lastUsed <= keepFrames) return false;
        if (kv.second.image.face) SDL_DestroyTexture(kv.second.image.face);
        if (kv.second.image.outline) SDL_DestroyTexture(kv.second.image.outline);
        return true;
    });
}

}  // namespace engine
