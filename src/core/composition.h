// The composition root: constructs every manager of the game once, sets the references between them
// (what an editor would author), and describes the two scenes. Nothing is looked up by name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/app_manager.h"
#include "core/event_manager.h"
#include "core/ui_service.h"
#include "levels/level_sequence.h"
#include "platform/assets.h"
#include "platform/scene.h"
#include "platform/sdk.h"
#include "platform/system.h"

/// What the engine hands the game.
struct GameServices {
    engine::World& world;
    engine::Sdk& sdk;
    /// Loads level templates; none in tests that load no level.
    engine::AssetLoader* assets = nullptr;
    /// Filled with the game's template components when the game is constructed, before any load.
    engine::ComponentRegistry* components = nullptr;
};

/// Authored values of the game's asset objects (read by the executable from the content folder).
struct GameSettings {
    /// The SDK application key of the platform the game is built for.
    std::string sdkAppKey;
    /// The built-in level order (content/sequence.json).
    LevelSequence builtInSequence;
};

class Game {
public:
    Game(GameServices services, GameSettings settings);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    /// Starts the SDK and loads the loading scene; the frame loop does the rest.
    void Boot();

    EventManager& Events() { return eventManager_; }
    AppManager& App() { return appManager_; }
    UiService& Ui() { return uiService_; }

    static constexpr const char* kLoadingSceneName = "Loading";
    static constexpr const char* kGameSceneName = "Game";

private:
    void BuildLoadingScene(engine::Scene& scene);
    void BuildGameScene(engine::Scene& scene);

    GameServices services_;
    GameSettings settings_;

    EventManager eventManager_;
    UiService uiService_;
    AppManager appManager_;
};
