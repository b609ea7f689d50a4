/*
 * Finds one device that can rumble and plays impacts on it. Game controllers are tried only when
 * no haptic device qualifies, so exactly one of the two handles is set. The SDL subsystems stay up
 * from a successful Open until the destructor.
 */
#include "engine/backends/sdl/sdl_haptic_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/system.h"

namespace engine {

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER;
}  // namespace

std::unique_ptr<SdlHapticDevice> SdlHapticDevice::Open(ErrorLog& log) {
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        log.Error(std::string("no haptic device (") + SDL_GetError() + "); wins do not vibrate");
        return nullptr;
    }
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        // SDL needs rumble initialised before it can be played, so a device failing that is closed
        // and passed over.
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0)
            return std::unique_ptr<SdlHapticDevice>(new SdlHapticDevice(haptic, nullptr));
        SDL_HapticClose(haptic);
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i) != SDL_TRUE) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (!controller) continue;
        if (SDL_GameControllerHasRumble(controller) == SDL_TRUE)
            return std::unique_ptr<SdlHapticDevice>(new SdlHapticDevice(nullptr, controller));
        SDL_GameControllerClose(controller);
    }
    log.Error("no haptic device (no haptic or game controller that can rumble); wins do not vibrate");
    SDL_QuitSubSystem(kSubsystems);
    return nullptr;
}

SdlHapticDevice::~SdlHapticDevice() {
    // Devices are closed while their subsystems are still running.
    if (haptic_) SDL_HapticClose(haptic_);
    if (controller_) SDL_GameControllerClose(controller_);
    SDL_QuitSubSystem(kSubsystems);
}

void SdlHapticDevice::Rumble(float strength, int milliseconds) {
    strength = std::clamp(strength, 0.f, 1.f);
    // A negative duration would wrap to a huge unsigned one.
    const Uint32 ms = static_cast<Uint32>(std::max(0, milliseconds));
    if (haptic_) SDL_HapticRumblePlay(haptic_, strength, ms);
    if (controller_) {
        // Both motors get the same 16-bit level: strength 0.5 gives 32767.5, rounded to 32768. The
        // clamp above keeps it within 0xFFFF.
        const Uint16 motor = static_cast<Uint16>(std::lround(strength * 0xFFFF));
        SDL_GameControllerRumble(controller_, motor, motor, ms);
    }
}

}  // namespace engine
