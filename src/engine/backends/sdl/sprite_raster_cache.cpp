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
    batch.Flush();
    // The texture's corner lands on whole pixels: a shift of less than one pixel from where the triangles
    // would fill, and none for a sprite that stays where it was rasterised.
    const SDL_Rect dst{raster->left + static_cast<int>(std::lround(tx)),
                       static_cast<int>(std::lround(height - ty)) - raster->top, raster->width,
                       raster->height};
    const SDL_Color c = ToSdlColor(tint);
    SDL_SetTextureColorMod(raster->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(raster->texture, c.a);
    SDL_RenderCopy(&renderer_, raster->texture, nullptr, &dst);
    return true;
}

bool SpriteRasterCache::DrawTurned(const SpritePtr& sprite, const SpriteMesh& mesh, const float (&m)[4],
                                   float tx, float ty, Color tint, float height, DrawBatch& batch) {
    // The texture holds the sprite upright at the map's scale (the lengths of its columns); the map's turn
    // goes to a textured quad. A mirroring map stays triangles.
    if (m[0] * m[3] - m[1] * m[2] <= 0.f) return false;
    const float sx = std::hypot(m[0], m[2]);
    const float sy = std::hypot(m[1], m[3]);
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
    // The vertices carry the tint; a copy may have left its own on the texture.
    batch.Flush();
    SDL_SetTextureColorMod(raster->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(raster->texture, 255);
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
    SDL_Texture* texture = SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                             raster.width, raster.height);
    if (!texture) return false;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);

    vertices_.clear();
    vertices_.reserve(mesh.positions.size());
    const float left = static_cast<float>(raster.left);
    const float top = static_cast<float>(raster.top);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vec2 p = mesh.positions[i];
        vertices_.push_back({{raster.sx * p.x - left + fx, top - raster.sy * p.y + fy},
                             ToSdlColor(mesh.colors[i]),
                             {0.f, 0.f}});
    }
    SDL_Texture* previous = SDL_GetRenderTarget(&renderer_);
    SDL_Rect viewport;
    SDL_RenderGetViewport(&renderer_, &viewport);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(&renderer_, &r, &g, &b, &a);
    bool ok = SDL_SetRenderTarget(&renderer_, texture) == 0;
    if (ok) {
        SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 0);
        SDL_RenderClear(&renderer_);
        // No blending: each pixel keeps the colour and alpha of the last triangle over it, which the copy
        // then blends as that triangle would have (see SpriteMesh::rasterisable).
        SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
        KeepTrianglesApart(vertices_);
        ok = SDL_RenderGeometry(&renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                                nullptr, 0) == 0;
    }
    SDL_SetRenderTarget(&renderer_, previous);
    SDL_RenderSetViewport(&renderer_, &viewport);
    SDL_SetRenderDrawColor(&renderer_, r, g, b, a);
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
    if (!ok) {
        SDL_DestroyTexture(texture);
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
