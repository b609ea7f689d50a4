// The triangles of a vector sprite, in its local units, built once per sprite and kept while the sprite
// lives. Fills come first, then outlines over them, in the order of the sprite's shapes. Strokes (outlines
// and polylines) are centred on their path with round joins and caps.
#pragma once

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
    /// Whether drawing the triangles into a clear texture without blending, and that texture over the
    /// screen with blending, gives what blending each triangle would: no see-through triangle follows an
    /// opaque one (a soft shadow under a card is fine, a see-through stroke over a fill is not).
    bool rasterisable = false;

    size_t TriangleCount() const { return positions.size() / 3; }
};

/// Triangulates every vector shape of `sprite` (its image, if any, is not part of the mesh).
SpriteMesh BuildSpriteMesh(const Sprite& sprite);

/// Appends the triangles of a stroke of `width` along `points` (closed: back to the first point).
void AppendStroke(const std::vector<Vec2>& points, bool closed, float width, Color color, SpriteMesh& out);

/// Meshes by sprite. Sprites are shared and immutable, so a mesh is built the first time a sprite is drawn
/// and dropped once the sprite is gone.
class SpriteMeshCache {
public:
    const SpriteMesh& Get(const SpritePtr& sprite);
    /// Drops the meshes of sprites that no longer exist.
    void DropUnused();
    size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Sprite> sprite;
        SpriteMesh mesh;
    };
    std::unordered_map<const Sprite*, Entry> entries_;
};

}  // namespace engine
