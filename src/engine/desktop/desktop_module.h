// The desktop's shared module: what a run that draws or sounds opens of it. The executable exports the
// engine's symbols and the module uses them, so the world, the error log and the SDK stand-in it is
// handed are the executable's own.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/desktop/desktop.h"
#include "engine/haptics/haptics_plugin.h"

namespace engine {

class ErrorLog;
class SdkStandIn;
class World;

struct DesktopOpenResult {
    std::unique_ptr<Desktop> desktop;
    std::string error;
    bool noDisplay = false;  // a window was asked for and there is no display to put it on
};

/// The sound device, opened later than it is made (the first level is on screen sooner): until Open it
/// plays silently and keeps what it was asked to play, which then starts on the device.
class DeferredAudio : public AudioDevice {
public:
    virtual void Open() = 0;
};

struct DesktopModule {
    /// Opens the window (or the offscreen surface) on `world`; with `adverts`, the SDK stand-in's adverts
    /// are shown as a full-screen panel over the game.
    DesktopOpenResult (*open)(World& world, ErrorLog& log, const DesktopOptions& options,
                              SdkStandIn* adverts);
    /// The default audio device, to be opened (DeferredAudio::Open); when there is none, Open writes one
    /// line on `log` and the game plays silently.
    std::unique_ptr<DeferredAudio> (*openAudio)(ErrorLog& log, const std::string& contentFolder);
    /// The first device that can rumble (a haptic device or a game controller); null, after one line on
    /// `log`, when there is none.
    std::unique_ptr<HapticDevice> (*openHaptics)(ErrorLog& log);
};

/// The name of the function the module exports, returning its `const DesktopModule*`.
inline constexpr const char* kDesktopModuleEntry = "InklingDesktopModule";
/// The module's file, beside the executable.
inline constexpr const char* kDesktopModuleFile = "inkling-desktop.so";

}  // namespace engine
