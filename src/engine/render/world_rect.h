// The world-space axis-aligned box of a local rectangle under a transform, shared by sprite renderers and
// colliders.
#pragma once

#include <algorithm>

#include "platform/math.h"
#include "platform/scene.h"

namespace engine {

/// The smallest world rectangle holding the four mapped corners of `local` (the z = 0 plane of the
/// local space).
inline Rect WorldRectOf(const Affine3& toWorld, const Rect& local) {
    const Vec2 corners[4] = {{local.x, local.y},
                             {local.x + local.width, local.y},
                             {local.x, local.y + local.height},
                             {local.x + local.width, local.y + local.height}};
    Vec2 lo = toWorld.Apply2D(corners[0]);
    Vec2 hi = lo;
    for (int i = 1; i < 4; ++i) {
        const Vec2 p = toWorld.Apply2D(corners[i]);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
