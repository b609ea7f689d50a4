/*
 * Limits a pointer position to the camera's pixel area, then converts it to world coordinates.
 */
#include "gameplay/position_transformer.h"

engine::Vec2 PositionTransformer::GetWorldPos(engine::Vec2 pos, const engine::Camera& camera) {
    const float x = engine::Clamp(pos.x, 0.f, camera.PixelWidth());
    const float y = engine::Clamp(pos.y, 0.f, camera.PixelHeight());
    return camera.ScreenToWorldPoint({x, y, 0.f}).xy();
}
