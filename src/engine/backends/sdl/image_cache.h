// Image files of the content folder as textures, loaded on first use and kept for the run (the game has
// a handful). A file that cannot be loaded is logged once and draws nothing.
#pragma once

#include <SDL.h>

#include <map>
#include <string>

namespace engine {

class ErrorLog;

class ImageCache {
public:
    ImageCache(SDL_Renderer& renderer, ErrorLog& log, std::string contentFolder)
        : renderer_(renderer), log_(log), contentFolder_(std::move(contentFolder)) {}
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    /// The texture of `path` (relative to the content folder, which it may not leave), or null.
    SDL_Texture* Get(const std::string& path);

private:
    SDL_Renderer& renderer_;
    ErrorLog& log_;
    std::string contentFolder_;
    std::map<std::string, SDL_Texture*> textures_;  // null: the file failed
};

}  // namespace engine
