// The desktop's rumble: the first SDL haptic device that can rumble, else the first game controller with
// rumble motors. With neither, Open writes one line and returns nothing; impacts are then only recorded.
#pragma once

#include <memory>

#include "engine/haptics/haptics_plugin.h"

struct _SDL_Haptic;
struct _SDL_GameController;

namespace engine {

class ErrorLog;

class SdlHapticDevice final : public HapticDevice {
public:
    /// Opens the first device that can rumble; null, after one line on `log`, when there is none.
    static std::unique_ptr<SdlHapticDevice> Open(ErrorLog& log);
    ~SdlHapticDevice() override;
    SdlHapticDevice(const SdlHapticDevice&) = delete;
    SdlHapticDevice& operator=(const SdlHapticDevice&) = delete;

    void Rumble(float strength, int milliseconds) override;

private:
    SdlHapticDevice(_SDL_Haptic* haptic, _SDL_GameController* controller)
        : haptic_(haptic), controller_(controller) {}
    _SDL_Haptic* haptic_;
    _SDL_GameController* controller_;
};

}  // namespace engine
