#include "engine/system/seeded_random.h"

namespace engine {

int32_t SeededRandom::Range(int32_t min, int32_t max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection sampling keeps the draw exactly uniform over the span.
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    uint64_t draw;
    do {
        draw = engine_();
    } while (draw >= limit);
    return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

float SeededRandom::Range(float min, float max) {
    // 24 random bits over [0, 1], both ends included.
    const float unit = static_cast<float>(engine_() >> 40) / static_cast<float>((1u << 24) - 1u);
    return min + (max - min) * unit;
}

}  // namespace engine
