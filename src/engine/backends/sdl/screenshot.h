// Saving what the renderer has drawn as a PNG file.
#pragma once

#include <SDL.h>

#include <string>

namespace engine {

/// Reads `width` x `height` pixels of the current viewport (call before presenting) and writes them to
/// `path` as a PNG. False with the reason in `error` when reading or writing fails.
bool SaveScreenshot(SDL_Renderer& renderer, int width, int height, const std::string& path,
                    std::string& error);

}  // namespace engine
