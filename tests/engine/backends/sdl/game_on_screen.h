// The whole game on the SDL backend offscreen: the real content folder, levels loaded by the level
// manager, the SDK stand-in ready at once, the pointer fed through the backend, every frame's pixels kept.
// The level tests and the desktop benchmarks share it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/temp_store.h"
#include "core/composition.h"
#include "engine/assets/asset_loader_impl.h"
#include "engine/assets/level_sequence_file.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "engine/core/frame_loop.h"
#include "engine/net/simulated_network.h"
#include "engine/sdk/sdk_standin.h"
#include "engine/sdk/string_table.h"
#include "engine/system/error_logs.h"
#include "engine/system/host_system_services.h"
#include "engine/system/seeded_random.h"
#include "engine/ui/ui_dispatch_hook.h"
#include "levels/level_data.h"
#include "platform/input.h"

inline engine::SdkStandInConfig SdkReadyAtOnceOnScreen() {
    engine::SdkStandInConfig config;
    config.initFrames = 0;
    return config;
}

/// The English texts of the content folder, as the game shows them.
inline engine::StringTable EnglishStrings(const std::string& content) {
    engine::StringTable strings;
    std::string error;
    engine::LoadStringTable(content + "/strings", engine::SystemLanguage::English, strings, error);
    return strings;
}

inline GameSettings ContentSettings(const std::string& content) {
    GameSettings settings{.sdkAppKey = "test-key", .builtInSequence = {}};
    std::vector<std::string> keys;
    std::string error;
    if (engine::ReadLevelSequenceFile(content, keys, error)) {
        for (auto& key : keys) settings.builtInSequence.listOfLevels.push_back(engine::AssetReference{key});
    }
    return settings;
}

struct GameOnScreen {
    std::string content = std::string(INKLING_SOURCE_DIR) + "/content";
    engine::CapturingErrorLog log;
    engine::SeededRandom random{1};
    engine::Input input;
    engine::World world{{&input, &log, &random}};
    engine::SdkStandIn sdk{world.Time(), SdkReadyAtOnceOnScreen(), EnglishStrings(content)};
    engine::SimulatedNetwork network{world.Time(), {}};
    engine::HostSystemServices system{engine::SystemLanguage::English, "test.app",
                                      engine::UrlOpening::LogOnly, log};
    TempStore store;
    std::unique_ptr<engine::SdlBackend> backend;
    std::unique_ptr<engine::FrameLoop> loop;
    engine::ComponentRegistry components;
    std::unique_ptr<engine::AssetLoaderImpl> assets;
    std::unique_ptr<Game> game;
    std::string openError;

    explicit GameOnScreen(bool capture = true) {
        engine::SdlBackendOptions options;
        options.offscreen = true;
        options.virtualClock = true;
        options.pace = false;
        options.contentFolder = content;
        auto opened = engine::SdlBackend::Open(world, log, options);
        openError = opened.error;
        if (!opened.backend) return;
        backend = std::move(opened.backend);
        backend->SetCaptureFrames(capture);
        loop = std::make_unique<engine::FrameLoop>(world, input, *backend);
        loop->AddFrameBeginHook(engine::FramePhase::Device, [this] { sdk.Tick(); });
        engine::RegisterUiDispatch(*loop, world);
        assets = std::make_unique<engine::AssetLoaderImpl>(world, content, components,
                                                           engine::AssetLoaderImpl::Completion::NextFrame);
        game = std::make_unique<Game>(
            GameServices{world, sdk, network, system, store.prefs, assets.get(), &components},
            ContentSettings(content));
        assets->Initialize();
        game->Boot();
    }

    bool Opened() const { return backend != nullptr; }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) loop->RunFrame();
    }
    template <class Pred>
    bool RunUntil(Pred done, int limit) {
        for (int n = 0; n < limit; ++n) {
            if (done()) return true;
            loop->RunFrame();
        }
        return done();
    }
    LevelData* Level() { return game->Data().currentLevelData.Get(); }
    LevelEvents& LevelHub() { return *game->Events().levelEvents; }
    engine::Camera* MainCamera() { return engine::Camera::FindMain(world); }
    /// The first object of the active scene with this name, searched depth first.
    engine::SceneObject* FindNamed(const std::string& name) {
        for (const auto& root : world.ActiveScene().Roots()) {
            if (engine::SceneObject* found = FindBelow(*root, name)) return found;
        }
        return nullptr;
    }

private:
    static engine::SceneObject* FindBelow(engine::SceneObject& object, const std::string& name) {
        if (object.Name() == name) return &object;
        for (const auto& child : object.Children()) {
            if (engine::SceneObject* found = FindBelow(*child, name)) return found;
        }
        return nullptr;
    }
};
