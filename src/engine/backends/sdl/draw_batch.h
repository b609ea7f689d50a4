// Collects triangles and hands them to SDL in as few calls as the textures allow: consecutive triangles
// with the same texture (or none) and the same blending go out in one SDL_RenderGeometry call. Untextured
// triangles whose corners are all opaque are drawn without blending: SDL's software renderer fills them
// several times faster so, and the pixels are the same. The vertex buffer keeps its capacity, so a steady
// frame allocates nothing here.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/math.h"

namespace engine {

/// An SDL vertex colour from a straight-alpha colour, clamped.
SDL_Color ToSdlColor(Color c);

class DrawBatch {
public:
    explicit DrawBatch(SDL_Renderer& renderer) : renderer_(renderer) {}

    /// One triangle; positions in SDL's render coordinates (pixels, y down), texture coordinates 0..1.
    void Triangle(SDL_Texture* texture, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
        const bool opaque = !texture && a.color.a == 255 && b.color.a == 255 && c.color.a == 255;
        if (texture != texture_ || opaque != opaque_) {
            Flush();
            texture_ = texture;
            opaque_ = opaque;
        }
        vertices_.insert(vertices_.end(), {a, b, c});
    }
    /// A quad given by its corners in order round it.
    void Quad(SDL_Texture* texture, const SDL_Vertex (&v)[4]) {
        Triangle(texture, v[0], v[1], v[2]);
        Triangle(texture, v[0], v[2], v[3]);
    }
    /// Sends what has been collected.
    void Flush();

    int DrawCalls() const { return drawCalls_; }
    int Triangles() const { return triangles_; }
    void ResetStats() {
        drawCalls_ = 0;
        triangles_ = 0;
    }

private:
    SDL_Renderer& renderer_;
    SDL_Texture* texture_ = nullptr;
    bool opaque_ = false;
    std::vector<SDL_Vertex> vertices_;
    int drawCalls_ = 0;
    int triangles_ = 0;
};

}  // namespace engine
