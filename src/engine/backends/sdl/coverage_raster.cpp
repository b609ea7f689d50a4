/*
 * Paints mesh layers in order into a premultiplied float picture, then converts it to packed
 * pixels. Reset sizes the buffers and must come first; FillMesh maps each layer to pixels and
 * sends it one of two ways. A fill goes through Line, which leaves signed area in cells_, and
 * Composite, which sums that area into coverage, blends it and zeroes the cells for the next
 * layer. A stroke goes through distance_ instead. Both end in Blend, and ToArgb reads the result.
 */
#include "engine/backends/sdl/coverage_raster.h"

#include <algorithm>
#include <cmath>

#include "engine/backends/sdl/sprite_mesh.h"

namespace engine {

// A fresh allocation is already zero, which makes the picture transparent and the cells empty. The
// two spare cells per row take what Line writes for an edge at x = width: it lands in cells width
// and width + 1.
void CoverageRaster::Reset(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.Allocate(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    cells_.Allocate(static_cast<size_t>(width_ + 2) * static_cast<size_t>(height_));
}

// The signed area a line adds to the cells it crosses, row by row: what lies to its right up to the end of
// the row is covered, with the sign of its direction (Raph Levien's accumulation rasteriser).
void CoverageRaster::Line(Vec2 p0, Vec2 p1) {
    const auto w = static_cast<float>(width_);
    const auto h = static_cast<float>(height_);
    // Clamping keeps the indices inside the buffers. What lies left of the picture moves to x = 0
    // and still covers its rows; what lies right of it moves to the spare cells.
    p0 = {std::clamp(p0.x, 0.f, w), std::clamp(p0.y, 0.f, h)};
    p1 = {std::clamp(p1.x, 0.f, w), std::clamp(p1.y, 0.f, h)};
    if (p0.y == p1.y) return;
    float dir = 1.f;
    if (p0.y > p1.y) {
        std::swap(p0, p1);
        dir = -1.f;
    }
    const size_t stride = static_cast<size_t>(width_) + 2;
    const float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
    float x = p0.x;
    const int yEnd = std::min(height_, static_cast<int>(std::ceil(p1.y)));
    for (int y = static_cast<int>(p0.y); y < yEnd; ++y) {
        float* row = cells_.data() + static_cast<size_t>(y) * stride;
        const float dy = std::fmin(static_cast<float>(y + 1), p1.y) - std::fmax(static_cast<float>(y), p0.y);
        const float xnext = x + dxdy * dy;
        const float d = dy * dir;
        // Rounding may carry a line a hair past the edges it was clamped to.
        const float x0 = std::clamp(std::fmin(x, xnext), 0.f, w);
        const float x1 = std::clamp(std::fmax(x, xnext), 0.f, w);
        const float x0floor = std::floor(x0);
        const int x0i = static_cast<int>(x0floor);
        const float x1ceil = std::ceil(x1);
        const int x1i = static_cast<int>(x1ceil);
        if (x1i <= x0i + 1) {
            // The line stays within one column here, and its mean x splits d between two cells.
            // For a full row at x = 2.25, cell 2 gets 0.75 and cell 3 gets 0.25, so the running
            // sum is 0.75 in pixel 2 and 1 after it.
            const float xmf = 0.5f * (x + xnext) - x0floor;
            row[x0i] += d - d * xmf;
            row[x0i + 1] += d * xmf;
        } else {
            // Across several columns, s is the share of the row's height per pixel of x, and the
            // cells' shares add up to d. From x = 0.5 to 2.5 with d = 1, s is 0.5 and cells 0 to 3
            // get 0.0625, 0.4375, 0.4375 and 0.0625.
            const float s = 1.f / (x1 - x0);
            const float x0f = x0 - x0floor;
            const float a0 = 0.5f * s * (1.f - x0f) * (1.f - x0f);
            const float x1f = x1 - x1ceil + 1.f;
            const float am = 0.5f * s * x1f * x1f;
            row[x0i] += d * a0;
            if (x1i == x0i + 2) {
                row[x0i + 1] += d * (1.f - a0 - am);
            } else {
                const float a1 = s * (1.5f - x0f);
                row[x0i + 1] += d * (a1 - a0);
                for (int xi = x0i + 2; xi < x1i - 1; ++xi) row[xi] += d * s;
                const float a2 = a1 + static_cast<float>(x1i - x0i - 3) * s;
                row[x1i - 1] += d * (1.f - a2 - am);
            }
            row[x1i] += d * am;
        }
        x = xnext;
    }
}

void CoverageRaster::Blend(Pixel& p, Color color, float cover) {
    const float a = Clamp01(color.a) * cover;
    const float keep = 1.f - a;
    p.r = Clamp01(color.r) * a + p.r * keep;
    p.g = Clamp01(color.g) * a + p.g * keep;
    p.b = Clamp01(color.b) * a + p.b * keep;
    p.a = a + p.a * keep;
}

void CoverageRaster::Composite(Color color, int y0, int y1) {
    const size_t stride = static_cast<size_t>(width_) + 2;
    for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y) {
        float* row = cells_.data() + static_cast<size_t>(y) * stride;
        Pixel* out = pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
        float acc = 0.f;
        for (int x = 0; x < width_; ++x) {
            acc += row[x];
            row[x] = 0.f;
            // Even-odd: a hole inside a path, or a path inside a hole, whichever way each runs.
            float cover = std::fmod(std::fabs(acc), 2.f);
            // fmod has already turned 2 into 0; what is left above 1 folds back, so 1.25 gives
            // 0.75.
            if (cover > 1.f) cover = 2.f - cover;
            if (cover > 1e-4f) Blend(out[x], color, cover);
        }
        row[width_] = 0.f;
        row[width_ + 1] = 0.f;
    }
}

void CoverageRaster::Stroke(const std::vector<Vec2>& path, bool closed, float half, Color color) {
    if (path.empty() || half <= 0.f) return;
    const float reach = half + 1.f;
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (Vec2 p : path) {
        minX = std::fmin(minX, p.x);
        maxX = std::fmax(maxX, p.x);
        minY = std::fmin(minY, p.y);
        maxY = std::fmax(maxY, p.y);
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(minX - reach)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY - reach)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(maxX + reach)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(maxY + reach)));
    if (x1 <= x0 || y1 <= y0) return;
    const auto bw = static_cast<size_t>(x1 - x0);
    distance_.Allocate(bw * static_cast<size_t>(y1 - y0));
    // Allocate leaves zeros, which would read as lying on the path, so each pixel starts
    // infinitely far away.
    std::fill(distance_.data(), distance_.data() + distance_.size(), INFINITY);
    // Each segment lowers the distance of the pixels near it; a lone point is a segment of no length.
    const size_t n = path.size();
    const size_t segments = n == 1 ? 1 : (closed ? n : n - 1);
    for (size_t i = 0; i < segments; ++i) {
        const Vec2 a = path[i];
        const Vec2 b = path[(i + 1) % n];
        const Vec2 ab = b - a;
        const float len2 = ab.SqrMagnitude();
        const int sx0 = std::max(x0, static_cast<int>(std::floor(std::fmin(a.x, b.x) - reach)));
        const int sx1 = std::min(x1, static_cast<int>(std::ceil(std::fmax(a.x, b.x) + reach)));
        const int sy0 = std::max(y0, static_cast<int>(std::floor(std::fmin(a.y, b.y) - reach)));
        const int sy1 = std::min(y1, static_cast<int>(std::ceil(std::fmax(a.y, b.y) + reach)));
        for (int y = sy0; y < sy1; ++y) {
            float* row = distance_.data() + static_cast<size_t>(y - y0) * bw;
            const float py = static_cast<float>(y) + 0.5f;
            for (int x = sx0; x < sx1; ++x) {
                const Vec2 ap{static_cast<float>(x) + 0.5f - a.x, py - a.y};
                // The nearest point of the segment, as a fraction of the way from a to b; clamping
                // it to the ends is what rounds the caps and joins. A segment of no length takes a
                // itself, which avoids dividing by zero and draws a dot.
                const float t = len2 > 0.f ? Clamp01((ap.x * ab.x + ap.y * ab.y) / len2) : 0.f;
                const Vec2 d{ap.x - ab.x * t, ap.y - ab.y * t};
                float& best = row[static_cast<size_t>(x - x0)];
                best = std::fmin(best, d.SqrMagnitude());
            }
        }
    }
    // A pixel is covered by about the part of it within `half` of the path: a ramp one pixel wide across
    // the edge.
    for (int y = y0; y < y1; ++y) {
        const float* row = distance_.data() + static_cast<size_t>(y - y0) * bw;
        Pixel* out = pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
        for (int x = x0; x < x1; ++x) {
            const float d2 = row[static_cast<size_t>(x - x0)];
            if (d2 >= reach * reach) continue;
            // With half = 2, a distance of 1.5 gives 1, 2 gives 0.5 and 2.5 gives 0.
            const float cover = std::fmin(1.f, std::fmax(0.f, half + 0.5f - std::sqrt(d2)));
            if (cover > 1e-4f) Blend(out[x], color, cover);
        }
    }
}

void CoverageRaster::FillMesh(const SpriteMesh& mesh, float sx, float sy, float tx, float ty) {
    const auto map = [&](Vec2 p) { return Vec2{tx + sx * p.x, ty - sy * p.y}; };
    // A stroke has one width, so uneven scales are averaged geometrically: sx = 4 and sy = 1 widen
    // it by 2.
    const float widthScale = std::sqrt(std::fabs(sx * sy));
    std::vector<Vec2> mapped;
    for (const SpriteMesh::Layer& layer : mesh.layers) {
        if (layer.kind == SpriteMesh::Layer::Kind::Stroke) {
            mapped.clear();
            for (Vec2 p : layer.paths.front()) mapped.push_back(map(p));
            Stroke(mapped, layer.closed, layer.width * 0.5f * widthScale, layer.color);
            continue;
        }
        float minY = INFINITY, maxY = -INFINITY;
        for (const std::vector<Vec2>& path : layer.paths) {
            if (path.size() < 3) continue;
            // Starting from the last point closes the outline. An open one would leave a sum that
            // covers the row up to its right edge.
            Vec2 prev = map(path.back());
            for (Vec2 p : path) {
                const Vec2 next = map(p);
                Line(prev, next);
                minY = std::fmin(minY, next.y);
                maxY = std::fmax(maxY, next.y);
                prev = next;
            }
        }
        // False when no path had three points, as the bounds are then still infinite. The rows
        // passed must take in all that Line touched, since Composite clears only those.
        if (minY <= maxY) {
            Composite(layer.color, static_cast<int>(std::floor(minY)), static_cast<int>(std::ceil(maxY)) + 1);
        }
    }
}

void CoverageRaster::Release() {
    width_ = height_ = 0;
    pixels_.Release();
    cells_.Release();
    distance_.Release();
    argb_.Release();
}

const uint32_t* CoverageRaster::ToArgb() {
    // Each call replaces the buffer, so a pointer from an earlier call is no longer valid. An
    // empty picture gives null.
    argb_.Allocate(pixels_.size());
    uint32_t* out = argb_.data();
    const Pixel* pixels = pixels_.data();
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const Pixel& p = pixels[i];
        if (p.a <= 0.f) {
            out[i] = 0;
            continue;
        }
        // Divides the alpha back out: r = 0.25 at a = 0.5 becomes 0.5, stored as 128.
        const float inv = 1.f / p.a;
        const auto channel = [](float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255.f)); };
        out[i] = channel(p.a) << 24 | channel(p.r * inv) << 16 | channel(p.g * inv) << 8 | channel(p.b * inv);
    }
    return out;
}

}  // namespace engine
