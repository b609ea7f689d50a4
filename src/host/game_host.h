// A run of the game, engine side: the world on a seeded random source, the pointer, the SDK stand-in, the
// network, the device's services and the asset loader, wired to the composition root's Game on the
// player's store and a backend. The game executable and the tests build the game through this one class,
// so a test plays the game a player plays.
//
// Two steps, because what comes between them is the caller's: the engine parts exist from construction
// (automation opens its files on the world, a backend opens on it); Assemble then builds the frame loop,
// the asset loader and the game on the store and the backend the caller opened.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/asset_loader_impl.h"
#include "engine/core/backend.h"
#include "engine/core/frame_loop.h"
#include "engine/haptics/haptics_plugin.h"
#include "engine/sdk/sdk_standin.h"
#include "engine/sdk/string_table.h"
#include "engine/system/host_system_services.h"
#include "engine/system/seeded_random.h"
#include "host/content_folder.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/network.h"
#include "platform/preferences.h"
#include "platform/scene.h"
#include "root/game.h"

struct HostSetup {
    /// The content folder: levels, strings, sounds, authored values.
    std::string contentFolder;
    /// What the content folder's app.json and sequence.json set (LoadAppSettings).
    AppSettings settings;
    engine::SdkStandInConfig sdk;
    /// The localized strings of the device's language.
    engine::StringTable strings;
    uint64_t seed = 1;
    /// The real clock of a desktop window: the device's network, the store page opened in the browser, and
    /// level loads completing as soon as they are ready. Off: a simulated network, the store page logged,
    /// loads completing in the frame after they start, so a run repeats event for event.
    bool realClock = false;
    /// Where sources sound; none: silent. Owned by the caller.
    engine::AudioDevice* audio = nullptr;
    /// What the haptics plugin rumbles; none: impacts are only recorded. Owned by the caller.
    engine::HapticDevice* haptics = nullptr;
};

class GameHost {
public:
    GameHost(HostSetup setup, engine::ErrorLog& log);
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    engine::World& World() { return world_; }
    const engine::World& World() const { return world_; }
    engine::Input& Input() { return input_; }
    engine::SdkStandIn& Sdk() { return sdk_; }
    engine::Network& Network() { return *network_; }
    engine::HostSystemServices& System() { return system_; }
    /// Every haptic impact the game asked for.
    engine::HapticsPlugin& Haptics() { return haptics_; }
    const HostSetup& Setup() const { return setup_; }

    /// Builds the frame loop on `backend` (the SDK's tick in the device phase, the UI dispatch step), the
    /// asset loader on the content folder (or `assets`, a test's own) and the game on `preferences`; then
    /// starts the loader. Call once. Both must outlive the host.
    Game& Assemble(engine::Preferences& preferences, engine::Backend& backend,
                   engine::AssetLoader* assets = nullptr);
    /// Starts the SDK and loads the loading scene; the frame loop does the rest.
    void Boot() { game_->Boot(); }

    /// After Assemble.
    Game& GetGame() { return *game_; }
    engine::FrameLoop& Loop() { return *loop_; }

private:
    HostSetup setup_;
    engine::SeededRandom random_;
    engine::Input input_;
    engine::World world_;
    engine::SdkStandIn sdk_;
    std::unique_ptr<engine::Network> network_;
    engine::HostSystemServices system_;
    engine::HapticsPlugin haptics_;
    engine::ComponentRegistry components_;
    std::unique_ptr<engine::FrameLoop> loop_;
    std::unique_ptr<engine::AssetLoaderImpl> ownAssets_;
    std::unique_ptr<Game> game_;
};
