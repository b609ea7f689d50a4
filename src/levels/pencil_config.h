// One pencil skin. Every skin is listed in ConfigManager::pencilConfigs.
#pragma once

#include <cstdint>

#include "platform/render.h"

struct PencilConfig {
    /// The pencil's number; equals its position in ConfigManager::pencilConfigs, which is how the chosen
    /// pencil (DataManager::CurrentPencilConfigIndex) finds its sprite.
    int32_t index = 0;
    /// The sprite of the pencil that follows the finger.
    engine::SpritePtr pencilInGame;
    /// Whether it can be chosen without an advert. The authored value is the start value of each run;
    /// the pencil selection sets it for every unlocked pencil, in memory only.
    bool isFree = false;
};
