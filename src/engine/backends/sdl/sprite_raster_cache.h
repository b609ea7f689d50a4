// Vector sprites drawn once into a texture and then copied, a frame's main cost saved: SDL's software
// renderer fills a triangle by scanning its bounding box, and a tessellated picture is mostly long thin
// triangles, so a level's sprites cost several times their area as triangles and about their area as one
// copy. Sprites are immutable; only their transform and tint change, and a texture serves every draw at
// the scale it was made for (any position; the tint is the copy's colour).
//
// What stays triangles: a sprite with a see-through part over an opaque one (blending into a clear
// texture would premultiply it, and the software renderer has no blend mode to copy that back), a map
// that mirrors, a scale that changes from frame to frame (a pulse, a pop-in), and textures too
// large to keep. A scale is rasterised the second frame it is asked for, so an animated scale never fills the
// cache.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/backends/sdl/sprite_mesh.h"
#include "platform/render.h"

namespace engine {

class DrawBatch;

class SpriteRasterCache {
public:
    explicit SpriteRasterCache(SDL_Renderer& renderer) : renderer_(renderer) {}
    ~SpriteRasterCache();
    SpriteRasterCache(const SpriteRasterCache&) = delete;
    SpriteRasterCache& operator=(const SpriteRasterCache&) = delete;

    /// Draws `mesh` (rasterisable) of `sprite` mapped by x' = sx·x + tx, y' = sy·y + ty (screen pixels, y up,
    /// in a target `height` pixels high) tinted by `tint`, from a texture, and returns true; returns false
    /// when it must be drawn as triangles this time. `batch` is flushed before anything else is drawn.
    bool Draw(const SpritePtr& sprite, const SpriteMesh& mesh, float sx, float sy, float tx, float ty,
              Color tint, float height, DrawBatch& batch);
    /// The same for a map that turns: x' = m0·x + m1·y + tx, y' = m2·x + m3·y + ty. The texture is made
    /// upright at the map's scale and drawn as a turned quad (the pencil in the hand); a mirroring map
    /// returns false.
    bool DrawTurned(const SpritePtr& sprite, const SpriteMesh& mesh, const float (&m)[4], float tx, float ty,
                    Color tint, float height, DrawBatch& batch);

    /// Counts frames, and drops textures not drawn for a while and those of sprites that are gone.
    void EndFrame();

    /// Textures held (tests and benchmarks).
    size_t Textures() const;
    /// Pixels of all textures held.
    size_t Pixels() const;

private:
    struct Raster {
        float sx = 0.f, sy = 0.f;
        SDL_Texture* texture = nullptr;  // null until the scale is asked for a second frame
        int left = 0, top = 0;           // the texture's top left corner in scaled units, y up
        int width = 0, height = 0;
        int64_t lastFrame = 0;
        bool failed = false;  // too large, or SDL could not make it: triangles then
    };
    struct Entry {
        std::weak_ptr<const Sprite> sprite;
        std::vector<Raster> rasters;
    };
    /// The raster of `sprite` at scale (sx, sy), made (shifted by fx, fy) the second frame it is asked
    /// for; nullptr while there is none to draw from.
    Raster* Find(const SpritePtr& sprite, const SpriteMesh& mesh, float sx, float sy, float fx, float fy,
                 DrawBatch& batch);
    /// Fills the texture of `raster` with `mesh` shifted by (fx, fy) pixels (SDL's axes).
    bool Build(const SpriteMesh& mesh, float fx, float fy, Raster& raster);
    static void Release(Raster& raster);

    SDL_Renderer& renderer_;
    std::unordered_map<const Sprite*, Entry> entries_;
    std::vector<SDL_Vertex> vertices_;
    int64_t frame_ = 1;
};

}  // namespace engine
