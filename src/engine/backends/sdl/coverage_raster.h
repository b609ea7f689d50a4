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

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "platform/math.h"

namespace engine {

struct SpriteMesh;

/// Memory straight from the system for a picture's worth of values: zeroed when made and given back whole
/// when released. A texture's temporaries are megabytes, made and dropped at every level; from the heap,
/// the allocator kept hold of what they left, and resident memory crept up level after level.
template <class T>
class PageBuffer {
public:
    PageBuffer() = default;
    ~PageBuffer() { Release(); }
    PageBuffer(const PageBuffer&) = delete;
    PageBuffer& operator=(const PageBuffer&) = delete;

    void Allocate(size_t count) {
        Release();
        if (count == 0) return;
        void* p =
            mmap(nullptr, count * sizeof(T), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        data_ = static_cast<T*>(p);
        size_ = count;
    }
    void Release() {
        if (data_) munmap(data_, size_ * sizeof(T));
        data_ = nullptr;
        size_ = 0;
    }
    T* data() { return data_; }
    const T* data() const { return data_; }
    size_t size() const { return size_; }

private:
    T* data_ = nullptr;
    size_t size_ = 0;
};

class CoverageRaster {
public:
    /// Clears to transparent, `width` x `height` pixels.
    void Reset(int width, int height);
    /// Fills the layers of `mesh`, its positions mapped by x' = sx·x + tx, y' = ty − sy·y (pixels, y down).
    void FillMesh(const SpriteMesh& mesh, float sx, float sy, float tx, float ty);
    /// The pixels as ARGB8888 with straight (not premultiplied) alpha, row by row from the top; valid until
    /// the next Reset or Release.
    const uint32_t* ToArgb();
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
    PageBuffer<Pixel> pixels_;
    PageBuffer<float> cells_;     // signed area, two more per row than the width
    PageBuffer<float> distance_;  // a stroke's squared distance to its path, over its bounds
    PageBuffer<uint32_t> argb_;
};

}  // namespace engine
