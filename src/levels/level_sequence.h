// A level sequence: references to level templates in playing order. The built-in one is content data
// (content/sequence.json); the others are picked from it by number strings.
#pragma once

#include <vector>

#include "platform/assets.h"

class LevelSequence {
public:
    /// The levels in playing order; entry 0 is played first.
    std::vector<engine::AssetReference> listOfLevels;
};
