#include "backend_choice.h"

#include "desktop_loader.h"
#include "engine/backends/headless/headless_backend.h"

bool DrawsFrames(const Options& options) {
    return !options.headless || !options.screenshots.empty();
}

bool OpenBackend(const Options& options, const std::string& contentFolder, engine::World& world,
                 engine::ErrorLog& errorLog, engine::SdkStandIn& sdk, ChosenBackend& chosen,
                 std::string& error) {
    const bool screenshots = !options.screenshots.empty();
    // --headless alone: no pixels at all, and none of the desktop's libraries. Screenshots need pixels,
    // so they draw with SDL, offscreen under --headless or when there is no display, and on the virtual
    // clock so a script renders the same frame every run.
    if (!DrawsFrames(options)) {
        chosen.backend = std::make_unique<engine::HeadlessBackend>();
        return true;
    }
    // Said before the module is opened: without a display its libraries would be loaded for nothing.
    if (!options.headless && !screenshots && !engine::HasDisplayServer()) {
        error =
            "there is no display to open a window on; run with --headless (or render frames with "
            "--screenshot)";
        return false;
    }
    const engine::DesktopModule* module = LoadDesktopModule(error);
    if (!module) return false;
    engine::DesktopOptions desktopOptions;
    desktopOptions.offscreen = options.headless;
    desktopOptions.virtualClock = options.headless || screenshots;
    desktopOptions.pace = !options.headless;
    desktopOptions.fastStart = !screenshots;
    desktopOptions.contentFolder = contentFolder;
    engine::DesktopOpenResult opened = module->open(world, errorLog, desktopOptions, &sdk);
    if (!opened.desktop && opened.noDisplay && screenshots) {
        desktopOptions.offscreen = true;
        desktopOptions.pace = false;
        opened = module->open(world, errorLog, desktopOptions, &sdk);
    }
    if (!opened.desktop) {
        error = opened.noDisplay ? "there is no display to open a window on; run with --headless (or render "
                                   "frames with --screenshot)"
                                 : opened.error;
        return false;
    }
    chosen.desktop = opened.desktop.get();
    for (const ScreenshotOption& shot : options.screenshots)
        chosen.desktop->AddScreenshot({shot.frame, shot.path});
    chosen.backend = std::move(opened.desktop);
    return true;
}
