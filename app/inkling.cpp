// The game executable: parses the automation options, picks a backend, wires the engine to the game and
// runs the frame loop.
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "automation_run.h"
#include "backend_choice.h"
#include "engine/backends/sdl/mixer_audio_device.h"
#include "engine/backends/sdl/sdl_haptic_device.h"
#include "engine/prefs/prefs_json.h"
#include "engine/prefs/prefs_location.h"
#include "engine/prefs/sqlite_preferences.h"
#include "engine/sdk/remote_config_file.h"
#include "engine/sdk/sdk_config_file.h"
#include "engine/sdk/string_table.h"
#include "engine/system/error_logs.h"
#include "host/content_folder.h"
#include "host/game_host.h"
#include "options.h"
#include "output_paths.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "inkling: %s\n", message.c_str());
    return 2;
}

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
    // An output that names a file the run needs (the player's store above all) would destroy it.
    const std::string storePath =
        options.prefsPath.empty() ? engine::DefaultPreferencesPath() : options.prefsPath;
    if (const std::string problem = OutputPathProblem(options, storePath, content); !problem.empty())
        return Fail(problem);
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

    // A run on the real clock (the desktop window) pings for real, sounds through the audio device and
    // rumbles where something can; runs on the virtual clock simulate the network, keep sources silent and
    // only record haptic impacts, so they repeat.
    const bool screenshots = !options.screenshots.empty();
    const bool realClock = !options.headless && !screenshots;
    std::unique_ptr<engine::MixerAudioDevice> audio;
    std::unique_ptr<engine::SdlHapticDevice> haptics;
    if (realClock && engine::SdlBackend::HasDisplayServer()) {
        audio = engine::MixerAudioDevice::Open(errorLog, content);
        haptics = engine::SdlHapticDevice::Open(errorLog);
    }

    // Headless runs repeat by default; a desktop run draws a fresh seed unless one is given.
    GameHost host({.contentFolder = content,
                   .settings = std::move(settings),
                   .sdk = std::move(sdkConfig),
                   .strings = std::move(strings),
                   .seed = options.seed.value_or(options.headless ? 1 : std::random_device{}()),
                   .realClock = realClock,
                   .audio = audio.get(),
                   .haptics = haptics.get()},
                  errorLog);
    engine::World& world = host.World();
    if (!options.analyticsPath.empty() && !host.Sdk().OpenAnalyticsFile(options.analyticsPath, error)) {
        return Fail(options.analyticsPath + ": cannot be written (" + error + ")");
    }
    // A malformed script or an unwritable event log is rejected before the player's store is opened.
    AutomationRun automation(options);
    if (!automation.Open(world, error)) return Fail(error);
    engine::SqlitePreferences preferences(storePath, errorLog);

    ChosenBackend chosen;
    if (!OpenBackend(options, content, world, errorLog, host.Sdk(), chosen, error)) return Fail(error);
    Game& game = host.Assemble(preferences, *chosen.backend);

    automation.Attach(host.Loop(), world, host.Input(), game, host.Haptics(), chosen.desktop);

    host.Boot();
    host.Loop().Run(options.frames);
    automation.Flush();
    // Standard output carries this object only: automation parses it.
    if (options.printPrefs) std::printf("%s\n", engine::PreferencesJson(preferences.Entries()).c_str());
    int status = automation.ExitStatus(world);
    if (const std::string& lost = host.Sdk().AnalyticsFileFailure(); !lost.empty()) {
        std::fprintf(stderr,
                     "inkling: %s: lines could not be written (%s); the analytics file is incomplete\n",
                     options.analyticsPath.c_str(), lost.c_str());
        if (status == 0) status = AutomationRun::kOutputFailed;
    }
    return status;
}
