/*
 * Combines a sprite's world bounds with an authored offset and enlargement.
 */
#include "levels/target_area.h"

engine::Bounds TargetArea::Area() {
    const engine::Bounds sprite = spriteRend->WorldBounds();
    area.center = sprite.center + customArea.center;
    area.size = sprite.size + customArea.size;
    return area;
}
