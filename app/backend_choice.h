// Which backend a run draws with: none (--headless), the SDL window, or SDL offscreen for screenshots.
#pragma once

#include <memory>
#include <string>

#include "engine/core/backend.h"
#include "engine/desktop/desktop.h"
#include "engine/sdk/sdk_standin.h"
#include "options.h"
#include "platform/scene.h"
#include "platform/system.h"

struct ChosenBackend {
    std::unique_ptr<engine::Backend> backend;
    /// The desktop backend when frames are drawn (with the SDK stand-in's adverts as a full-screen panel
    /// over the game); null for --headless without screenshots.
    engine::Desktop* desktop = nullptr;
};

/// Whether the options need the desktop's module: a window or screenshots.
bool DrawsFrames(const Options& options);

/// Opens the backend the options ask for. Returns false with a message when there is no display to open a
/// window on (and no screenshot to fall back on), the desktop module cannot be opened, or SDL fails.
bool OpenBackend(const Options& options, const std::string& contentFolder, engine::World& world,
                 engine::ErrorLog& errorLog, engine::SdkStandIn& sdk, ChosenBackend& chosen,
                 std::string& error);
