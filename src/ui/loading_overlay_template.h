// The loading overlay's screen, with OrvikProgressBar on its root: warm paper over the whole screen, the
// game's mark and name, and a short loading text.
#pragma once

#include "platform/assets.h"
#include "platform/scene.h"
#include "platform/sdk.h"

class ConfigManager;
class DataManager;
class EventManager;

struct LoadingOverlayWiring {
    EventManager& events;
    DataManager& data;
    ConfigManager& config;
    const engine::Sdk& sdk;
    /// Started by the overlay as it is created.
    engine::AssetLoader& assets;
};

/// Over every other screen.
inline constexpr int kLoadingOverlaySortOrder = 100;

engine::FunctionTemplate LoadingOverlayTemplate(const LoadingOverlayWiring& wiring);
