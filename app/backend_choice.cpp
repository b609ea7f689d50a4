#include "backend_choice.h"

#include "engine/backends/headless/headless_backend.h"

bool OpenBackend(const Options& options, const std::string& contentFolder, engine::World& world,
                 engine::ErrorLog& errorLog, engine::SdkStandIn& sdk, ChosenBackend& chosen,
                 std::string& error) {
    const bool screenshots = !options.screenshots.empty();
    // --headless alone: no pixels at all. Screenshots need pixels, so they draw with SDL, offscreen under
    // --headless or when there is no display, and on the virtual clock so a script renders the same frame
    // every run.
    if (options.headless && !screenshots) {
        chosen.backend = std::make_unique<engine::HeadlessBackend>();
        return true;
    }
    engine::SdlBackendOptions sdlOptions;
    sdlOptions.offscreen = options.headless;
    sdlOptions.virtualClock = options.headless || screenshots;
    sdlOptions.pace = !options.headless;
    sdlOptions.contentFolder = contentFolder;
    engine::SdlBackend::OpenResult opened = engine::SdlBackend::Open(world, errorLog, sdlOptions);
    if (!opened.backend && opened.noDisplay && screenshots) {
        sdlOptions.offscreen = true;
        sdlOptions.pace = false;
        opened = engine::SdlBackend::Open(world, errorLog, sdlOptions);
    }
    if (!opened.backend) {
        error = opened.noDisplay ? "there is no display to open a window on; run with --headless (or render "
                                   "frames with --screenshot)"
                                 : opened.error;
        return false;
    }
    chosen.desktop = opened.backend.get();
    for (const ScreenshotOption& shot : options.screenshots)
        chosen.desktop->AddScreenshot({shot.frame, shot.path});
    chosen.advertPanel = std::make_unique<engine::AdvertPanel>(sdk);
    chosen.desktop->AddOverlay(*chosen.advertPanel);
    chosen.backend = std::move(opened.backend);
    return true;
}
