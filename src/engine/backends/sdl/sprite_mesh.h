// The triangles of a vector sprite, in its local units, built once per sprite and kept while the sprite
// lives. Fills come first, then outlines over them, in the order of the sprite's shapes. Strokes (outlines
// and polylines) are centred on their path with round joins and caps.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math.h"
#include "platform/render.h"

namespace engine {

/// A triangle list: three consecutive vertices make one triangle.
struct SpriteMesh {
    std::vector<Vec2> positions;
    std::vector<Color> colors;  // one per vertex
    /// The scale it was built for (its curves' detail and its bands' width); 0: unknown, no bands.
    float pixelsPerUnit = 0.f;

    /// The same drawing as outlines, in drawing order, for filling with exact coverage (a sprite texture,
    /// coverage_raster.h): a fill's closed paths (even-odd), or a stroke along one path with round joins
    /// and caps.
    struct Layer {
        enum class Kind : uint8_t { Fill, Stroke };
        Kind kind = Kind::Fill;
        Color color;
        std::vector<std::vector<Vec2>> paths;  // Stroke: one
        bool closed = false;                   // Stroke
        float width = 0.f;                     // Stroke
    };
    std::vector<Layer> layers;

    /// Fills that are an upright rectangle of one colour (a rectangle shape without rounded corners): the
    /// triangles [first, first + count) cover exactly min..max, and a map that neither turns nor shears
    /// may draw them as one filled rectangle (SDL's triangle filler walks each triangle's bounds, which for
    /// the paper under a level is the whole screen four times).
    struct Box {
        size_t first = 0;
        size_t count = 0;
        Vec2 min;
        Vec2 max;
        Color color;
    };
    std::vector<Box> boxes;

    size_t TriangleCount() const { return positions.size() / 3; }
};

/// Triangulates every vector shape of `sprite` (its image, if any, is not part of the mesh) for drawing
/// at `pixelsPerUnit`: curves as fine as that scale needs, and every edge with an anti-aliasing band of
/// one pixel (edge_smoothing.h). At 0 (unknown) fixed detail and no bands.
SpriteMesh BuildSpriteMesh(const Sprite& sprite, float pixelsPerUnit = 0.f);

/// Appends the triangles of a stroke of `width` along `points` (closed: back to the first point); with a
/// `fringe` (a pixel, in the path's units) its edges get anti-aliasing bands that wide.
void AppendStroke(const std::vector<Vec2>& points, bool closed, float width, Color color, SpriteMesh& out,
                  float fringe = 0.f);

/// Meshes by sprite and scale. Sprites are shared and immutable, so a mesh is built the first time a
/// sprite is drawn at a scale (in steps of a quarter) and dropped once the sprite is gone; a few scales are
/// kept per sprite (a sprite drawn at several sizes, an animated scale).
class SpriteMeshCache {
public:
    const SpriteMesh& Get(const SpritePtr& sprite, float pixelsPerUnit = 0.f);
    /// Drops the meshes of sprites that no longer exist.
    void DropUnused();
    /// Sprites with meshes.
    size_t Size() const { return entries_.size(); }
    /// Meshes held, all scales counted.
    size_t Meshes() const;

private:
    static constexpr float kScaleStep = 1.25f;
    static constexpr int kNoScale = -1000;
    static constexpr size_t kScalesPerSprite = 3;
    struct Scaled {
        int step;
        int64_t lastUse;
        SpriteMesh mesh;
    };
    struct Entry {
        std::weak_ptr<const Sprite> sprite;
        std::vector<Scaled> scales;
        int64_t uses = 0;
    };
    std::unordered_map<const Sprite*, Entry> entries_;
};

}  // namespace engine
