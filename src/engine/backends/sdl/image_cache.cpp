/*
 * Looks a path up in the map and loads its texture on a miss. A refused or failed path is stored
 * as null, so later calls return at the lookup without another try or log line. The cache owns its
 * textures and must be destroyed before the renderer.
 */
#include "engine/backends/sdl/image_cache.h"

#include <SDL_image.h>

#include <filesystem>

#include "platform/system.h"

namespace engine {

ImageCache::~ImageCache() {
    for (auto& [path, texture] : textures_) {
        if (texture) SDL_DestroyTexture(texture);
    }
}

SDL_Texture* ImageCache::Get(const std::string& path) {
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second;
    SDL_Texture* texture = nullptr;
    const std::filesystem::path relative(path);
    // Content names files inside the content folder; anything that would reach outside it is refused.
    bool inside = !relative.is_absolute();
    // Compares whole path parts: "a/../b" is refused although it stays inside, while a file named
    // "a..b" passes.
    for (const auto& part : relative) inside = inside && part != "..";
    if (!inside) {
        log_.Error("image " + path + " is outside the content folder");
    } else {
        const std::string full = (std::filesystem::path(contentFolder_) / relative).string();
        texture = IMG_LoadTexture(&renderer_, full.c_str());
        if (!texture)
            log_.Error("image " + full + " cannot be loaded: " + IMG_GetError());
        else
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    textures_.emplace(path, texture);
    return texture;
}

}  // namespace engine
