// Which store panel and balance display the game uses; chosen by the remote configuration.
#pragma once

#include <cstdint>

enum class StoreMode : int32_t { none = 0, hints = 1, coins1 = 2, coins2 = 3 };
