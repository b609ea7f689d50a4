/*
 * Assigns ascending sorting orders in one walk over the sprite renderers, skipping one layer.
 */
#include "levels/set_layers.h"

#include "platform/render.h"

int SetLayers::firstLayerNum = -1000;

void SetLayers::Set(engine::SceneObject& root) {
    const int custom = engine::SortingLayerId(customLayer);
    // The counter is static, so each call restarts it.
    firstLayerNum = -1000;
    for (engine::SpriteRenderer* sprite : root.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        if (sprite->sortingLayerId == custom) continue;
        sprite->sortingOrder = firstLayerNum;
        ++firstLayerNum;
    }
}
