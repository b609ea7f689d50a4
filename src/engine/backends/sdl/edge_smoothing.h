// Smooth edges for the vector art, at the scale a sprite is drawn at:
//   - curves: a path's gentle corners (a turn of less than kSmoothTurnDegrees, as where level art samples
//     a curve every 15 to 30 degrees) are taken as points of a curve and the path is refined through
//     them, so that no facet shows; sharper corners stay corners. Circles and rounded corners get as many
//     segments as their size on screen needs.
//   - anti-aliasing of sprites drawn as triangles: every edge gets a band one pixel wide outside it that
//     fades from the shape's colour to transparent. Drawn with blending, in the order of the shapes, the
//     bands give each edge pixel about the share of it the shape covers. Sprite textures leave the bands
//     out (their triangles are not all of one colour) and are filled with exact coverage instead
//     (coverage_raster.h): SDL's software renderer rounds corners to whole pixels, bands included.
// The sprite's triangles (sprite_mesh.h) are built with these once per sprite and scale.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/render.h"

namespace engine {

struct SpriteMesh;

/// Corners of a path turning by less than this are points on a curve.
inline constexpr float kSmoothTurnDegrees = 44.f;

/// `points` refined where they sample a curve, about every `step` units along it (a few pixels); the
/// given points are kept, corners stay sharp. `closed`: the path returns to its first point.
std::vector<Vec2> SmoothPath(const std::vector<Vec2>& points, bool closed, float step);

/// Segments for a full circle of `radius` so that no chord is more than a fraction of a pixel off the
/// circle at `pixelsPerUnit`; `fallback` when the scale is unknown (0).
int CircleSegments(float radius, float pixelsPerUnit, int fallback);

/// The band outside the closed `ring` of a fill of `color`: `width` wide, fading to transparent.
/// `filledOnLeft`: the filled side of the ring's edges is to their left (counter-clockwise round a
/// filled region).
void AppendFillFringe(const std::vector<Vec2>& ring, bool filledOnLeft, Color color, float width,
                      SpriteMesh& out);

/// Whether the fill of a ring is on the left of its edges under the even-odd rule among `paths` (the
/// ring is `paths[index]`): to its left when it runs counter-clockwise and lies inside an even number of
/// the others.
bool FilledOnLeft(const std::vector<std::vector<Vec2>>& paths, size_t index);

/// A quad whose inner edge (a0, b0) has `color` and whose outer edge (a1, b1) is transparent.
void AppendFadingQuad(Vec2 a0, Vec2 b0, Vec2 a1, Vec2 b1, Color color, SpriteMesh& out);

}  // namespace engine
