// A template check: two sprites of a level that share a sorting order and a position draw in an undefined
// order. Run by the level tools, never during play.
#pragma once

#include <vector>

#include "platform/render.h"

class LevelData;

namespace Other {

class CheckSpritesOrder {
public:
    /// Whether two sprite renderers of `levelData`'s object and its descendants (inactive ones included)
    /// have the same sorting order and equal world positions. Only the order is compared, not the layer.
    /// Writes "SAME LAYER AND POSITION <first> and <second>" to the error log for the first such pair, the
    /// earlier renderer in hierarchy order named first.
    static bool IsSameOrderExists(const LevelData& levelData);

private:
    static std::vector<engine::SpriteRenderer*> _spriteViews;
};

}  // namespace Other
