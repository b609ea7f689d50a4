// What a won level shows: the drawn part appears, the win lists switch objects off and on, and the win
// animations take their clips. The stroke judge calls it on the win; the level renderer shows a win with it.
#pragma once

#include "levels/level_data.h"

void RevealWin(LevelData& level);
