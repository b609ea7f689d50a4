/*
 * Gathers the level's sprite renderers into one static list and compares them pair by pair,
 * stopping at the first clash.
 */
#include "levels/check_sprites_order.h"

#include "levels/level_data.h"
#include "platform/system.h"

namespace Other {

// Shared by all calls and refilled by each, so calls must not overlap.
std::vector<engine::SpriteRenderer*> CheckSpritesOrder::_spriteViews;

bool CheckSpritesOrder::IsSameOrderExists(const LevelData& levelData) {
    _spriteViews.clear();
    _spriteViews = levelData.Owner().GetComponentsInChildren<engine::SpriteRenderer>(true);
    for (size_t i = 0; i < _spriteViews.size(); ++i) {
        // Starting again at 0 still names the earlier renderer first: a clash of 1 and 3 is met at
        // i = 1, before i reaches 3.
        for (size_t j = 0; j < _spriteViews.size(); ++j) {
            if (j == i) continue;
            const engine::SpriteRenderer& a = *_spriteViews[i];
            const engine::SpriteRenderer& b = *_spriteViews[j];
            if (a.sortingOrder == b.sortingOrder && a.transform().Position() == b.transform().Position()) {
                levelData.GetWorld().Log().Error("SAME LAYER AND POSITION " + a.Owner().Name() + " and " +
                                                 b.Owner().Name());
                return true;
            }
        }
    }
    return false;
}

}  // namespace Other
