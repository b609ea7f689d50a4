// Filling polygons: closed paths, concave or self-touching, with holes, under the even-odd rule (a path
// inside another is a hole), cut into triangles. The work is done by the GLU tessellator, which needs no
// GL context and copes with intersecting edges; it runs once per sprite, never per frame.
#pragma once

#include <vector>

#include "platform/math.h"

namespace engine {

/// The triangles (three vertices each, in no particular winding) covering the region the even-odd rule
/// fills for `paths`. Paths with fewer than three points add nothing.
std::vector<Vec2> TessellateEvenOdd(const std::vector<std::vector<Vec2>>& paths);

}  // namespace engine
