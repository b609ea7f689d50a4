/*
 * Turns collected triangles into SDL_RenderGeometry calls; a change of texture or opacity sends
 * the old batch first, so the last batch goes out only when the caller calls Flush itself.
 */
#include "engine/backends/sdl/draw_batch.h"

#include <cmath>

namespace engine {

SDL_Color ToSdlColor(Color c) {
    // Rounds to the nearest step: 0.5 gives 127.5, which becomes 128.
    const auto channel = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.f)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

void KeepTrianglesApart(std::span<SDL_Vertex> triangles) {
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        Uint8& red = triangles[i].color.r;
        // Full red steps down, since adding one to 255 would wrap to 0.
        red = red == 255 ? 254 : static_cast<Uint8>(red + 1);
    }
}

void DrawBatch::Flush() {
    if (vertices_.empty()) return;
    if (!texture_) KeepTrianglesApart(vertices_);
    // Untextured geometry blends as the renderer's draw mode says; textures carry their own.
    if (!texture_) SDL_SetRenderDrawBlendMode(&renderer_, opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(&renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), nullptr,
                       0);
    triangles_ += static_cast<int>(vertices_.size() / 3);
    vertices_.clear();
    ++drawCalls_;
}

}  // namespace engine
