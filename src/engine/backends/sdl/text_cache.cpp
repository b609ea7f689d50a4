#include "engine/backends/sdl/text_cache.h"

#include <algorithm>

#include "platform/system.h"

namespace engine {

TextCache::~TextCache() {
    for (auto& [key, entry] : texts_) {
        if (entry.image.face) SDL_DestroyTexture(entry.image.face);
        if (entry.image.outline) SDL_DestroyTexture(entry.image.outline);
    }
}

TTF_Font* TextCache::Font(const FontFace& face, int pixelSize, int outlinePx) {
    const FontKey key{face.path, face.index, pixelSize, outlinePx};
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.get();
    TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
    if (!font) {
        // Logged once per face and size: the key stays with a null font, so the next texts skip it quietly.
        log_.Error("font " + face.path + " cannot be opened: " + TTF_GetError());
    } else if (outlinePx > 0) {
        TTF_SetFontOutline(font, outlinePx);
    }
    return fonts_.emplace(key, font).first->second.get();
}

SDL_Texture* TextCache::Render(TTF_Font* font, int wrapWidth, TextAlign align, const std::string& text) {
    TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(wrapWidth));
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(&renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

const TextImage* TextCache::Get(const FontFace& face, int pixelSize, int outlinePx, int wrapWidth,
                                TextAlign align, const std::string& text) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    pixelSize = std::min(pixelSize, 1024);
    const TextKey key{face.path, face.index, pixelSize, outlinePx, wrapWidth, static_cast<int>(align), text};
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second.image;
    }
    TTF_Font* font = Font(face, pixelSize, 0);
    if (!font) {
        const FontFace fallback = DefaultFontFace(text, false);
        if (fallback == face) return nullptr;
        return Get(fallback, pixelSize, outlinePx, wrapWidth, align, text);
    }
    Entry entry;
    entry.lastUsed = frame_;
    entry.image.face = Render(font, wrapWidth, align, text);
    if (!entry.image.face) return nullptr;
    SDL_QueryTexture(entry.image.face, nullptr, nullptr, &entry.image.width, &entry.image.height);
    if (outlinePx > 0) {
        if (TTF_Font* outlined = Font(face, pixelSize, outlinePx)) {
            entry.image.outline = Render(outlined, wrapWidth, align, text);
            entry.image.outlinePx = outlinePx;
        }
    }
    return &texts_.emplace(key, entry).first->second.image;
}

void TextCache::EndFrame(int64_t keepFrames) {
    ++frame_;
    if (frame_ % 30 != 0) return;  // a sweep now and then is enough
    std::erase_if(texts_, [&](auto& kv) {
        if (frame_ - kv.second.lastUsed <= keepFrames) return false;
        if (kv.second.image.face) SDL_DestroyTexture(kv.second.image.face);
        if (kv.second.image.outline) SDL_DestroyTexture(kv.second.image.outline);
        return true;
    });
}

}  // namespace engine
