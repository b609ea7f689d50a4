#include "engine/backends/sdl/sprite_raster_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/backends/sdl/draw_batch.h"

namespace engine {

namespace {

// Scales of one sprite kept at once: a sprite shared by a few renderers at different sizes.
constexpr size_t kRastersPerSprite = 4;
// A texture not drawn for this many frames goes (a level left behind, a scale no longer used).
constexpr int64_t kUnusedFrames = 120;
constexpr int kMaxSide = 4096;
constexpr int64_t kMaxPixels = 4 * 1024 * 1024;
// A sprite of a few triangles (a plain rectangle, the paper under a level) fills faster than a texture of
// its size copies with blending, and costs nothing to make.
constexpr size_t kMinTriangles = 24;

}  // namespace

SpriteRasterCache::~SpriteRasterCache() {
    for (auto& [key, entry] : entries_) {
        for (Raster& r : entry.rasters) Release(r);
    }
}

void SpriteRasterCache::Release(Raster& raster) {
    if (raster.texture) SDL_DestroyTexture(raster.texture);
    raster.texture = nullptr;
}

SpriteRasterCache::Raster* SpriteRasterCache::Find(const SpritePtr& sprite, const SpriteMesh& mesh, float sx,
                                                   float sy, float fx, float fy, DrawBatch& batch) {
    if (mesh.TriangleCount() < kMinTriangles) return nullptr;
    auto it = entries_.find(sprite.get());
    // An expired entry at the same address belongs to a sprite that is gone: its memory was reused.
    if (it != entries_.end() && it->second.sprite.expired()) {
        for (Raster& r : it->second.rasters) Release(r);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) it = entries_.emplace(sprite.get(), Entry{sprite, {}}).first;
    std::vector<Raster>& rasters = it->second.rasters;

    auto raster = std::find_if(rasters.begin(), rasters.end(),
                               [&](const Raster& r) { return r.sx == sx && r.sy == sy; });
    if (raster == rasters.end()) {
        // First time at this scale: triangles now, a texture if it is asked for again in a later frame.
        if (rasters.size() >= kRastersPerSprite) {
            auto oldest =
                std::min_element(rasters.begin(), rasters.end(),
                                 [](const Raster& a, const Raster& b) { return a.lastFrame < b.lastFrame; });
            // One drawn this frame is in the frame's commands until they are replayed.
            if (oldest->lastFrame == frame_) return nullptr;
            Release(*oldest);
            rasters.erase(oldest);
        }
        rasters.push_back({.sx = sx, .sy = sy, .lastFrame = frame_});
        return nullptr;
    }
    const bool seenBefore = raster->lastFrame < frame_;
    raster->lastFrame = frame_;
    if (raster->failed) return nullptr;
    if (!raster->texture) {
        if (!seenBefore) return nullptr;
        batch.Flush();
        if (!Build(mesh, fx, fy, *raster)) {
            raster->failed = true;
            return nullptr;
        }
    }
    return &*raster;
}

bool SpriteRasterCache::Draw(const SpritePtr& sprite, const SpriteMesh& mesh, float sx, float sy, float tx,
                             float ty, Color tint, float height, DrawBatch& batch) {
    // Rasterised at this draw's fraction of a pixel, so that the copy fills the very pixels the triangles
    // would.
    Raster* raster =
        Find(sprite, mesh, sx, sy, tx - std::round(tx), (height - ty) - std::round(height - ty), batch);
    if (!raster) return false;
    // The texture's corner lands on whole pixels: a shift of less than one pixel from where the triangles
    // would fill, and none for a sprite that stays where it was rasterised.
    const SDL_Rect dst{raster->left + static_cast<int>(std::lround(tx)),
                       static_cast<int>(std::lround(height - ty)) - raster->top, raster->width,
                       raster->height};
    batch.Copy(raster->texture, dst, ToSdlColor(tint));
    return true;
}

bool SpriteRasterCache::DrawTurned(const SpritePtr& sprite, const SpriteMesh& mesh, const float (&m)[4],
                                   float tx, float ty, Color tint, float height, DrawBatch& batch) {
    // The texture holds the sprite upright at the map's scale (the lengths of its columns); the map's turn
    // goes to a textured quad. A mirroring map stays triangles.
    if (m[0] * m[3] - m[1] * m[2] <= 0.f) return false;
    // Turned, the lengths come out a rounding apart from angle to angle: in steps of 1/256 pixel a unit,
    // one texture serves every angle.
    const float sx = std::round(std::hypot(m[0], m[2]) * 256.f) / 256.f;
    const float sy = std::round(std::hypot(m[1], m[3]) * 256.f) / 256.f;
    Raster* raster = Find(sprite, mesh, sx, sy, 0.f, 0.f, batch);
    if (!raster) return false;
    const auto corner = [&](int x, int y, float u, float v) {
        // From the texture's scaled units back to the sprite's, then through the map.
        const float lx = static_cast<float>(x) / sx;
        const float ly = static_cast<float>(y) / sy;
        const float px = m[0] * lx + m[1] * ly + tx;
        const float py = m[2] * lx + m[3] * ly + ty;
        return SDL_Vertex{{px, height - py}, {255, 255, 255, 255}, {u, v}};
    };
    const int l = raster->left;
    const int r = raster->left + raster->width;
    const int t = raster->top;
    const int b = raster->top - raster->height;
    SDL_Vertex q[4] = {corner(l, b, 0.f, 1.f), corner(r, b, 1.f, 1.f), corner(r, t, 1.f, 0.f),
                       corner(l, t, 0.f, 0.f)};
    const SDL_Color c = ToSdlColor(tint);
    for (SDL_Vertex& v : q) v.color = c;
    batch.Quad(raster->texture, q);
    return true;
}

bool SpriteRasterCache::Build(const SpriteMesh& mesh, float fx, float fy, Raster& raster) {
    float minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (const Vec2& p : mesh.positions) {
        minX = std::min(minX, raster.sx * p.x);
        maxX = std::max(maxX, raster.sx * p.x);
        minY = std::min(minY, raster.sy * p.y);
        maxY = std::max(maxY, raster.sy * p.y);
    }
    raster.left = static_cast<int>(std::floor(minX)) - 1;
    raster.top = static_cast<int>(std::ceil(maxY)) + 1;
    raster.width = static_cast<int>(std::ceil(maxX)) + 1 - raster.left;
    raster.height = raster.top - (static_cast<int>(std::floor(minY)) - 1);
    if (raster.width <= 0 || raster.height <= 0 || raster.width > kMaxSide || raster.height > kMaxSide ||
        static_cast<int64_t>(raster.width) * raster.height > kMaxPixels) {
        return false;
    }
    // Filled at this draw's fraction of a pixel, so that the copy lands where the triangles would.
    coverage_.Reset(raster.width, raster.height);
    coverage_.FillMesh(mesh, raster.sx, raster.sy, fx - static_cast<float>(raster.left),
                       fy + static_cast<float>(raster.top));
    const uint32_t* pixels = coverage_.ToArgb();
    SDL_Texture* texture = SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             raster.width, raster.height);
    const bool uploaded = texture && SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND) == 0 &&
                          SDL_UpdateTexture(texture, nullptr, pixels, raster.width * 4) == 0;
    coverage_.Release();
    if (!uploaded) {
        if (texture) SDL_DestroyTexture(texture);
        return false;
    }
    raster.texture = texture;
    return true;
}

void SpriteRasterCache::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        std::vector<Raster>& rasters = it->second.rasters;
        const bool gone = it->second.sprite.expired();
        std::erase_if(rasters, [&](Raster& r) {
            if (!gone && frame_ - r.lastFrame <= kUnusedFrames) return false;
            Release(r);
            return true;
        });
        it = rasters.empty() ? entries_.erase(it) : std::next(it);
    }
}

size_t SpriteRasterCache::Textures() const {
    size_t n = 0;
    for (const auto& [key, entry] : entries_) {
        for (const Raster& r : entry.rasters) n += r.texture ? 1 : 0;
    }
    return n;
}

size_t SpriteRasterCache::Pixels() const {
    size_t n = 0;
    for (const auto& [key, entry] : entries_) {
        for (const Raster& r : entry.rasters) {
            if (r.texture) n += static_cast<size_t>(r.width) * static_cast<size_t>(r.height);
        }
    }
    return n;
}

}  // namespace engine
