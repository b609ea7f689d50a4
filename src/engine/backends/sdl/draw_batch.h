// Collects triangles and hands them to SDL in as few calls as the textures allow: consecutive triangles
// with the same texture (or none) and the same blending go out in one SDL_RenderGeometry call. Untextured
// triangles whose corners are all opaque are drawn without blending: SDL's software renderer fills them
// several times faster so, and the pixels are the same. The vertex buffer keeps its capacity, so a steady
// frame allocates nothing here.
#pragma once

#include <SDL.h>

#include <span>
#include <vector>

#include "platform/math.h"

namespace engine {

/// An SDL vertex colour from a straight-alpha colour, clamped.
SDL_Color ToSdlColor(Color c);

/// Readies untextured triangles for SDL's software renderer (SDL 2.26), which takes two triangles in a row
/// that share two corners and one colour for an upright rectangle and fills the bounds of the pair
/// instead, with its width truncated: one-pixel columns go missing between the quads of a straight
/// outline or stroke, and a fan's last triangle with the next quad's first half fills a rectangle over
/// part of the quad, twice. Each triangle gets its first corner one step off in red, which no eye sees
/// and which keeps any two in a row from being one colour (whatever else was drawn in the same call, so
/// a triangle's pixels do not change with its neighbours).
void KeepTrianglesApart(std::span<SDL_Vertex> triangles);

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
