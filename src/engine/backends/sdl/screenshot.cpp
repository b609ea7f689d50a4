/*
 * Copies the current viewport into a temporary 32-bit surface and encodes that as a PNG, leaving
 * the reason in `error` when a step fails.
 */
#include "engine/backends/sdl/screenshot.h"

#include <SDL_image.h>

namespace engine {

bool SaveScreenshot(SDL_Renderer& renderer, int width, int height, const std::string& path,
                    std::string& error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    // A null rectangle reads the whole viewport, which is the game's screen.
    bool ok = SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, surface->pixels,
                                   surface->pitch) == 0;
    if (!ok) error = std::string("cannot read the frame: ") + SDL_GetError();
    // Encoding runs only after a good read, so a failed read writes no file and keeps its own
    // message.
    if (ok && IMG_SavePNG(surface, path.c_str()) != 0) {
        error = path + ": cannot be written: " + IMG_GetError();
        ok = false;
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
