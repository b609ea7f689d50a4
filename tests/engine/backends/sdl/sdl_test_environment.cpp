// Every test of the desktop backend runs without a display or a sound card, as CI does: SDL's offscreen
// video and dummy audio drivers, unless the environment asks for others.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class SdlDrivers final : public testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};

const testing::Environment* const kDrivers = testing::AddGlobalTestEnvironment(new SdlDrivers);

}  // namespace
