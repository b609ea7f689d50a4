// Turns the pointer's screen position into the world position the stroke rule judges.
#pragma once

#include "platform/math.h"
#include "platform/render.h"

class PositionTransformer {
public:
    PositionTransformer() = delete;

    /// `pos` in screen pixels (y up), clamped into the screen first: a pointer past the screen's edge is
    /// fed as the nearest point on the edge. Returns the world x and y under it.
    static engine::Vec2 GetWorldPos(engine::Vec2 pos, const engine::Camera& camera);
};
