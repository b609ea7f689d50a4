// The colour of a target's win checkmark.
#pragma once

#include <cstdint>

enum class CheckmarkColor : int32_t { defaultColor = 0, green = 1, yellow = 2, red = 3, purple = 4 };
