// The game executable: parses the automation options, picks a backend, wires the engine to the game and
// runs the frame loop.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "automation/autoplayer.h"
#include "automation/event_log.h"
#include "automation/observer_fan_out.h"
#include "automation/script.h"
#include "automation/script_driver.h"
#include "content_folder.h"
#include "core/composition.h"
#include "engine/assets/asset_loader_impl.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/backends/sdl/advert_panel.h"
#include "engine/backends/sdl/mixer_audio_device.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "engine/core/frame_loop.h"
#include "engine/net/network_factory.h"
#include "engine/prefs/prefs_json.h"
#include "engine/prefs/prefs_location.h"
#include "engine/prefs/sqlite_preferences.h"
#include "engine/sdk/remote_config_file.h"
#include "engine/sdk/sdk_config_file.h"
#include "engine/sdk/sdk_standin.h"
#include "engine/sdk/string_table.h"
#include "engine/system/error_logs.h"
#include "engine/system/host_system_services.h"
#include "engine/system/seeded_random.h"
#include "engine/ui/ui_dispatch_hook.h"
#include "options.h"
#include "platform/input.h"
#include "script_hooks.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "inkling: %s\n", message.c_str());
    return 2;
}

/// A script that could not be played to its end.
constexpr int kScriptFailed = 3;

}  // namespace

int main(int argc, char** argv) {
    const ParsedOptions parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return Fail(parsed.error + "\n" + UsageText());
    const Options& options = parsed.options;
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    const std::string content = ResolveContentFolder(options.contentDir, argv[0]);
    AppSettings settings;
    std::string error;
    if (!LoadAppSettings(content, settings, error)) return Fail(error);
    if (!options.pingAddress.empty()) settings.game.pingAddress = options.pingAddress;

    engine::SdkStandInConfig sdkConfig;
    if (!options.sdkPath.empty() && !engine::LoadSdkConfigFile(options.sdkPath, sdkConfig, error))
        return Fail(error);
    if (options.language) sdkConfig.language = *options.language;

    engine::StderrErrorLog errorLog;
    // A broken remote configuration is not rejected: the real one can arrive broken and the game plays on.
    if (!options.remoteConfigPath.empty()) {
        sdkConfig.remoteConfig = engine::LoadRemoteConfigFile(options.remoteConfigPath, errorLog);
    }
    engine::StringTable strings;
    if (!engine::LoadStringTable(content + "/strings", sdkConfig.language, strings, error))
        return Fail(error);

    // Headless runs repeat by default; a desktop run draws a fresh seed unless one is given.
    const uint64_t seed = options.seed.value_or(options.headless ? 1 : std::random_device{}());

    // A run on the real clock (the desktop window) pings for real and sounds through the audio device;
    // runs on the virtual clock simulate the network and keep sources silent, so they repeat.
    const bool screenshots = !options.screenshots.empty();
    const bool realClock = !options.headless && !screenshots;
    std::unique_ptr<engine::MixerAudioDevice> audio;
    if (realClock && engine::SdlBackend::HasDisplayServer())
        audio = engine::MixerAudioDevice::Open(errorLog, content);

    engine::SeededRandom random(seed);
    engine::Input input;
    engine::World world({&input, &errorLog, &random, audio.get()});
    engine::SdkStandIn sdk(world.Time(), sdkConfig, std::move(strings));
    if (!options.analyticsPath.empty() && !sdk.OpenAnalyticsFile(options.analyticsPath)) {
        return Fail(options.analyticsPath + ": cannot be written");
    }
    const std::unique_ptr<engine::Network> network =
        engine::CreateNetwork(realClock ? engine::NetworkBackend::Desktop : engine::NetworkBackend::Headless,
                              sdkConfig.network, world.Time());
    engine::HostSystemServices system(sdkConfig.language, settings.applicationId, engine::UrlOpening::LogOnly,
                                      errorLog);
    engine::SqlitePreferences preferences(
        options.prefsPath.empty() ? engine::DefaultPreferencesPath() : options.prefsPath, errorLog);

    // --headless alone: no pixels at all. Screenshots need pixels, so they draw with SDL, offscreen under
    // --headless or when there is no display, and on the virtual clock so a script renders the same frame
    // every run.
    std::unique_ptr<engine::Backend> backend;
    engine::SdlBackend* desktop = nullptr;
    std::unique_ptr<engine::AdvertPanel> advertPanel;
    if (options.headless && !screenshots) {
        backend = std::make_unique<engine::HeadlessBackend>();
    } else {
        engine::SdlBackendOptions sdlOptions;
        sdlOptions.offscreen = options.headless;
        sdlOptions.virtualClock = options.headless || screenshots;
        sdlOptions.pace = !options.headless;
        sdlOptions.contentFolder = content;
        engine::SdlBackend::OpenResult opened = engine::SdlBackend::Open(world, errorLog, sdlOptions);
        if (!opened.backend && opened.noDisplay && screenshots) {
            sdlOptions.offscreen = true;
            sdlOptions.pace = false;
            opened = engine::SdlBackend::Open(world, errorLog, sdlOptions);
        }
        if (!opened.backend && opened.noDisplay) {
            return Fail(
                "there is no display to open a window on; run with --headless (or render frames with "
                "--screenshot)");
        }
        if (!opened.backend) return Fail(opened.error);
        desktop = opened.backend.get();
        for (const ScreenshotOption& shot : options.screenshots)
            desktop->AddScreenshot({shot.frame, shot.path});
        advertPanel = std::make_unique<engine::AdvertPanel>(sdk);
        desktop->AddOverlay(*advertPanel);
        backend = std::move(opened.backend);
    }
    engine::FrameLoop loop(world, input, *backend);
    loop.AddFrameBeginHook(engine::FramePhase::Device, [&] { sdk.Tick(); });
    engine::RegisterUiDispatch(loop, world);

    // Runs on the virtual clock repeat event for event, so their loads complete at a fixed frame.
    engine::ComponentRegistry components;
    engine::AssetLoaderImpl assets(world, content, components,
                                   !realClock ? engine::AssetLoaderImpl::Completion::NextFrame
                                              : engine::AssetLoaderImpl::Completion::WhenReady);
    Game game({world, sdk, *network, system, preferences, &assets, &components}, settings.game);
    assets.Initialize();

    // A malformed script is rejected before anything runs.
    std::unique_ptr<PointerAutomation> driver;
    if (!options.scriptPath.empty()) {
        Script script;
        if (!LoadScriptFile(options.scriptPath, HubEventNames(), script, error)) return Fail(error);
        driver = std::make_unique<ScriptDriver>(std::move(script), input,
                                                MakeScriptHooks(world, game, SolutionOfCurrentLevel(game)));
    } else if (options.autoplay > 0) {
        driver = std::make_unique<AutoPlayer>(options.autoplay, input,
                                              MakeScriptHooks(world, game, SolutionOfCurrentLevel(game)));
    }
    if (driver) loop.AddFrameBeginHook(engine::FramePhase::Input, [&] { driver->OnFrameBegin(); });

    ObserverFanOut observers;
    std::unique_ptr<EventLog> eventLog;
    if (!options.eventsPath.empty()) {
        eventLog = std::make_unique<EventLog>(world.Time(), options.eventsPath);
        if (!eventLog->IsOpen()) return Fail(options.eventsPath + ": cannot be written");
        // Which level each OnLevelInstantiated created, so a log shows the order the levels were met in.
        eventLog->SetAnnotator([&game](const char* name) -> std::string {
            if (std::string_view(name) != "LevelEvents.OnLevelInstantiated") return {};
            const LevelManager& levels = game.Levels();
            return "\"level\":" + nlohmann::json(levels.CurrentLevelKey()).dump() +
                   ",\"index\":" + std::to_string(levels.CurrentLevelPosition());
        });
        observers.Add(*eventLog);
        loop.AddFrameEndHook([&] { eventLog->Flush(); });
    }
    if (driver) {
        observers.Add(*driver);
        // Without --frames the run ends with the frame in which the script's last step (or autoplay's last
        // tap) was played, and once the screenshots are taken too; a failure ends it at once.
        loop.AddFrameEndHook([&] {
            const bool shotsDone = !desktop || desktop->PendingScreenshots() == 0;
            if (driver->Failed() || (options.frames <= 0 && driver->Finished() && shotsDone)) loop.Stop();
        });
    }
    if (eventLog || driver) game.Events().SetObserver(&observers);

    if (desktop && screenshots && options.frames <= 0) {
        // Without --frames a screenshot run ends with the frame of its last screenshot.
        int64_t last = 0;
        for (const ScreenshotOption& shot : options.screenshots) last = std::max(last, shot.frame);
        loop.AddFrameEndHook([&world, &loop, &driver, last] {
            if (world.Time().FrameCount() >= last && (!driver || driver->Finished())) loop.Stop();
        });
    }

    game.Boot();
    loop.Run(options.frames);
    if (eventLog) eventLog->Flush();
    // Standard output carries this object only: automation parses it.
    if (options.printPrefs) std::printf("%s\n", engine::PreferencesJson(preferences.Entries()).c_str());
    if (driver && driver->Failed()) {
        std::fprintf(stderr, "inkling: %s\n", driver->Failure().c_str());
        return kScriptFailed;
    }
    if (driver && !driver->Finished()) {
        const std::string ender =
            options.frames > 0 ? "--frames " + std::to_string(options.frames) : "closing the window";
        const std::string unfinished =
            options.autoplay > 0 ? "--autoplay had played " + std::to_string(options.autoplay) + " levels"
                                 : "the script's last step";
        std::fprintf(stderr, "inkling: %s ended the run before %s\n", ender.c_str(), unfinished.c_str());
        return kScriptFailed;
    }

    if (desktop) {
        int status = 0;
        for (const std::string& line : desktop->ScreenshotErrors()) {
            std::fprintf(stderr, "inkling: %s\n", line.c_str());
            status = 1;
        }
        if (desktop->PendingScreenshots() > 0) {
            std::fprintf(stderr, "inkling: the run ended at frame %lld before every screenshot was taken\n",
                         static_cast<long long>(world.Time().FrameCount()));
            status = 1;
        }
        return status;
    }
    return 0;
}
