// The game executable: parses the automation options, picks a backend, wires the engine to the game and
// runs the frame loop.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "automation_run.h"
#include "backend_choice.h"
#include "desktop_loader.h"
#include "engine/prefs/prefs_json.h"
#include "engine/prefs/prefs_location.h"
#include "engine/prefs/sqlite_preferences.h"
#include "engine/sdk/remote_config_file.h"
#include "engine/sdk/sdk_config_file.h"
#include "engine/sdk/string_table.h"
#include "engine/system/error_logs.h"
#include "engine/system/locale_language.h"
#include "host/content_folder.h"
#include "host/game_host.h"
#include "options.h"
#include "output_paths.h"
#include "run_stats.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "inkling: %s\n", message.c_str());
    return 2;
}

// The window runs its start-up frames back to back (nothing shows in them yet) until the first level has
// started; from then on frames are paced, and in the frame after, the sound and rumble devices open.
class FirstLevelStart final : public EventObserver {
public:
    explicit FirstLevelStart(engine::Desktop& desktop) : desktop_(desktop) {}
    void OnRaise(const char* name, const EventArg&) override {
        if (started_ || std::string_view(name) != "LevelEvents.OnLevelStarted") return;
        started_ = true;
        desktop_.StartPacing();
    }
    bool Started() const { return started_; }

private:
    engine::Desktop& desktop_;
    bool started_ = false;
};

// The rumble device, opened with the sound device: SDL's haptic and game controller start takes 6 to 14 ms,
// which the first level on screen need not wait for. No level is won before it opens.
class LateHapticDevice final : public engine::HapticDevice {
public:
    explicit LateHapticDevice(std::function<std::unique_ptr<engine::HapticDevice>()> open)
        : open_(std::move(open)) {}
    void Open() {
        if (!open_) return;
        device_ = open_();
        open_ = nullptr;
    }
    void Rumble(float strength, int milliseconds) override {
        if (device_) device_->Rumble(strength, milliseconds);
    }

private:
    std::function<std::unique_ptr<engine::HapticDevice>()> open_;
    std::unique_ptr<engine::HapticDevice> device_;
};

}  // namespace

int main(int argc, char** argv) {
    RunStats stats;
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

    // A run on the real clock (the desktop window) pings for real, sounds through the audio device and
    // rumbles where something can; runs on the virtual clock simulate the network, keep sources silent and
    // only record haptic impacts, so they repeat.
    const bool screenshots = !options.screenshots.empty();
    const bool realClock = !options.headless && !screenshots;

    engine::SdkStandInConfig sdkConfig;
    // The device's language: --language, else the SDK file's, else on the desktop the session's locale
    // (runs on the virtual clock do not read it, so they repeat on any machine), else English.
    if (realClock) {
        sdkConfig.language =
            engine::LanguageFromEnvironment([](const char* name) { return std::getenv(name); });
    }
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

    std::unique_ptr<engine::DeferredAudio> audio;
    std::unique_ptr<LateHapticDevice> haptics;
    if (realClock && engine::HasDisplayServer()) {
        const engine::DesktopModule* module = LoadDesktopModule(error);
        if (!module) return Fail(error);
        audio = module->openAudio(errorLog, content);
        haptics =
            std::make_unique<LateHapticDevice>([module, &errorLog] { return module->openHaptics(errorLog); });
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

    if (options.stats) {
        stats.Attach(host.Loop(), game, chosen.desktop);
        automation.AddObserver(stats);
    }
    std::unique_ptr<FirstLevelStart> firstLevel;
    if (chosen.desktop) {
        firstLevel = std::make_unique<FirstLevelStart>(*chosen.desktop);
        automation.AddObserver(*firstLevel);
        if (audio) {
            // A start-up that shows no level opens them after a second.
            host.Loop().AddFrameBeginHook(engine::FramePhase::Device, [&] {
                if (firstLevel->Started() || world.Time().RealtimeNanos() >= engine::kNanosPerSecond) {
                    audio->Open();
                    if (haptics) haptics->Open();
                }
            });
        }
    }
    automation.Attach(host.Loop(), world, host.Input(), game, host.Haptics(), chosen.desktop);

    host.Boot();
    host.Loop().Run(options.frames);
    automation.Flush();
    // Standard output carries this object only: automation parses it.
    if (options.printPrefs) std::printf("%s\n", engine::PreferencesJson(preferences.Entries()).c_str());
    if (options.stats) std::fprintf(stderr, "%s\n", stats.Line(world.Time().FrameCount()).c_str());
    int status = automation.ExitStatus(world);
    if (const std::string& lost = host.Sdk().AnalyticsFileFailure(); !lost.empty()) {
        std::fprintf(stderr,
                     "inkling: %s: lines could not be written (%s); the analytics file is incomplete\n",
                     options.analyticsPath.c_str(), lost.c_str());
        if (status == 0) status = AutomationRun::kOutputFailed;
    }
    return status;
}
