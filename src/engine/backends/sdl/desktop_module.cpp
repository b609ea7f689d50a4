// The entry point of the desktop's shared module (engine/desktop/desktop_module.h).
#include "engine/desktop/desktop_module.h"

#include <chrono>

#include "engine/backends/sdl/advert_panel.h"
#include "engine/backends/sdl/deferred_audio_device.h"
#include "engine/backends/sdl/mixer_audio_device.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "engine/backends/sdl/sdl_haptic_device.h"

namespace {

engine::DesktopOpenResult Open(engine::World& world, engine::ErrorLog& log,
                               const engine::DesktopOptions& options, engine::SdkStandIn* adverts) {
    engine::SdlBackend::OpenResult opened = engine::SdlBackend::Open(world, log, options);
    engine::DesktopOpenResult result;
    result.error = std::move(opened.error);
    result.noDisplay = opened.noDisplay;
    if (opened.backend && adverts)
        opened.backend->AdoptOverlay(std::make_unique<engine::AdvertPanel>(*adverts));
    result.desktop = std::move(opened.backend);
    return result;
}

// Opens no device yet: the first function runs when Open is called on the result. It holds the log
// by reference, so the log must live until then, but copies the folder, as the caller's string may
// be gone.
std::unique_ptr<engine::DeferredAudio> OpenAudio(engine::ErrorLog& log, const std::string& contentFolder) {
    const auto started = std::chrono::steady_clock::now();
    return std::make_unique<engine::DeferredAudioDevice>(
        [&log, contentFolder]() -> std::unique_ptr<engine::AudioDevice> {
            return engine::MixerAudioDevice::Open(log, contentFolder);
        },
        [started] {
            // Counted from the call to OpenAudio on a steady clock, so changes to the system time
            // don't shift the sounds' timing.
            return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                                        started)
                .count();
        },
        engine::MixerAudioDevice::kChannelCount);
}

std::unique_ptr<engine::HapticDevice> OpenHaptics(engine::ErrorLog& log) {
    return engine::SdlHapticDevice::Open(log);
}

constexpr engine::DesktopModule kModule{&Open, &OpenAudio, &OpenHaptics};

}  // namespace

// C linkage keeps the name unmangled for lookup, and the attribute exports it even where symbols
// are hidden by default.
extern "C" __attribute__((visibility("default"))) const engine::DesktopModule* InklingDesktopModule() {
    return &kModule;
}
