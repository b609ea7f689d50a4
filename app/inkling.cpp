// The game executable: parses the automation options, picks a backend, wires the engine to the game and
// runs the frame loop.
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "automation/event_log.h"
#include "content_folder.h"
#include "core/composition.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/core/frame_loop.h"
#include "engine/sdk/sdk_config_file.h"
#include "engine/sdk/sdk_standin.h"
#include "engine/system/error_logs.h"
#include "engine/system/seeded_random.h"
#include "engine/ui/ui_dispatch_hook.h"
#include "options.h"
#include "platform/input.h"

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
    if (!options.headless) {
        return Fail("this build has no desktop window yet; run it with --headless");
    }

    const std::string content = ResolveContentFolder(options.contentDir, argv[0]);
    GameSettings settings;
    std::string error;
    if (!LoadGameSettings(content, settings, error)) return Fail(error);

    engine::SdkStandInConfig sdkConfig;
    if (!options.sdkPath.empty() && !engine::LoadSdkConfigFile(options.sdkPath, sdkConfig, error)) return Fail(error);

    // Headless runs repeat by default; a desktop run draws a fresh seed unless one is given.
    const uint64_t seed = options.seed.value_or(options.headless ? 1 : std::random_device{}());

    engine::StderrErrorLog errorLog;
    engine::SeededRandom random(seed);
    engine::Input input;
    engine::World world({&input, &errorLog, &random});
    engine::SdkStandIn sdk(sdkConfig);
    engine::HeadlessBackend backend;
    engine::FrameLoop loop(world, input, backend);
    loop.AddFrameBeginHook(engine::FramePhase::Device, [&] { sdk.Tick(); });
    engine::RegisterUiDispatch(loop, world);

    Game game({world, sdk}, settings);

    std::unique_ptr<EventLog> eventLog;
    if (!options.eventsPath.empty()) {
        eventLog = std::make_unique<EventLog>(world.Time(), options.eventsPath);
        if (!eventLog->IsOpen()) return Fail(options.eventsPath + ": cannot be written");
        game.Events().SetObserver(eventLog.get());
        loop.AddFrameEndHook([&] { eventLog->Flush(); });
    }

    game.Boot();
    loop.Run(options.frames);
    return 0;
}
