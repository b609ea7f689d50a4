// The engine's shared random source: a 64-bit Mersenne Twister with its own bounded draws, so that a seed
// gives the same sequence with any standard library.
#pragma once

#include <cstdint>
#include <random>

#include "platform/system.h"

namespace engine {

class SeededRandom final : public Random {
public:
    explicit SeededRandom(uint64_t seed) : engine_(seed) {}
    int32_t Range(int32_t min, int32_t max) override;
    float Range(float min, float max) override;

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
