// The composition root: constructs every manager of the game once, sets the references between them
// (what an editor would author), and describes the two scenes. Nothing is looked up by name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/app_manager.h"
#include "core/event_manager.h"
#include "core/ui_service.h"
#include "platform/network.h"
#include "platform/scene.h"
#include "platform/sdk.h"
#include "platform/system.h"

/// What the engine hands the game.
struct GameServices {
    engine::World& world;
    engine::Sdk& sdk;
    engine::Network& network;
    engine::SystemServices& system;
};

/// Authored values of the game's asset objects (read by the executable from the content folder).
struct GameSettings {
    /// The SDK application key of the platform the game is built for.
    std::string sdkAppKey;
    /// The IPv4 address the connectivity check pings ("a.b.c.d").
    std::string pingAddress = "127.0.0.1";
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

    engine::FunctionTemplate eventSystemTemplate_;

    EventManager eventManager_;
    UiService uiService_;
    AppManager appManager_;
};
