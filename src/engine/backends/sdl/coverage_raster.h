// Sprite textures drawn on the CPU with exact anti-aliasing: each pixel of a shape's edge gets the share
// of its area the shape covers. SDL's software renderer rounds triangle corners to whole pixels, so the
// textures that stand for a sprite on screen (sprite_raster_cache.h) are filled here instead, once per
// sprite and scale, and uploaded.
//
// A mesh is filled layer by layer (SpriteMesh::layers), each blended over what the layers before it left,
// as a painter would. A fill's coverage is accumulated as signed area per cell from its outlines, the way
// font rasterisers do it (even-odd); a stroke's is its distance from the path, so that its round joins and
// caps and the segments they overlap make one shape.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace engine {

struct SpriteMesh;

class CoverageRaster {
public:
    /// Clears to transparent, `width` x `height` pixels.
    void Reset(int width, int height);
    /// Fills the layers of `mesh`, its positions mapped by x' = sx·x + tx, y' = ty − sy·y (pixels, y down).
    void FillMesh(const SpriteMesh& mesh, float sx, float sy, float tx, float ty);
    /// The pixels as ARGB8888 with straight (not premultiplied) alpha, row by row from the top.
    void ToArgb(std::vector<uint32_t>& out) const;
    /// Gives the memory back (a full-screen sprite takes megabytes while it is filled).
    void Release();

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    struct Pixel {
        float r = 0.f, g = 0.f, b = 0.f, a = 0.f;  // premultiplied
    };
    void Line(Vec2 p0, Vec2 p1);
    /// Blends `color` over the pixels of rows [y0, y1) by the coverage accumulated there (even-odd), and
    /// clears it.
    void Composite(Color color, int y0, int y1);
    /// Blends a stroke `half` pixels to each side of `path`.
    void Stroke(const std::vector<Vec2>& path, bool closed, float half, Color color);
    void Blend(Pixel& p, Color color, float cover);

    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
    std::vector<float> cells_;     // signed area, two more per row than the width
    std::vector<float> distance_;  // a stroke's squared distance, over its bounds
};

}  // namespace engine
