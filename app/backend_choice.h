// Which backend a run draws with: none (--headless), the SDL window, or SDL offscreen for screenshots.
#pragma once

#include <memory>
#include <string>

#include "engine/backends/sdl/advert_panel.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "engine/core/backend.h"
#include "engine/sdk/sdk_standin.h"
#include "options.h"
#include "platform/scene.h"
#include "platform/system.h"

struct ChosenBackend {
    std::unique_ptr<engine::Backend> backend;
    /// The SDL backend when frames are drawn; null for --headless without screenshots.
    engine::SdlBackend* desktop = nullptr;
    /// The SDK stand-in's adverts as a full-screen panel over the game (with `desktop`).
    std::unique_ptr<engine::AdvertPanel> advertPanel;
};

/// Opens the backend the options ask for. Returns false with a message when there is no display to open a
/// window on (and no screenshot to fall back on) or SDL fails.
bool OpenBackend(const Options& options, const std::string& contentFolder, engine::World& world,
                 engine::ErrorLog& errorLog, engine::SdkStandIn& sdk, ChosenBackend& chosen,
                 std::string& error);
