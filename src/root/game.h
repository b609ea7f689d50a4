// The composition root: constructs every manager of the game once, sets the references between them
// (what an editor would author), and describes the two scenes. Nothing is looked up by name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/sound_config.h"
#include "audio/sound_manager.h"
#include "audio/vibration_manager.h"
#include "core/currency_service.h"
#include "core/data_manager.h"
#include "core/event_manager.h"
#include "core/hints_service.h"
#include "gameplay/effect_manager.h"
#include "hints/hint_manager.h"
#include "levels/config_manager.h"
#include "levels/level_manager.h"
#include "levels/level_sequence.h"
#include "levels/pencil_config.h"
#include "platform/assets.h"
#include "platform/haptics.h"
#include "platform/network.h"
#include "platform/preferences.h"
#include "platform/scene.h"
#include "platform/sdk.h"
#include "platform/system.h"
#include "root/app_manager.h"
#include "root/ui_service.h"
#include "services/ads_controller.h"
#include "services/analytics_manager.h"
#include "services/connection_manager.h"
#include "ui/store_items_config.h"
#include "ui/store_manager.h"

/// What the engine hands the game.
struct GameServices {
    engine::World& world;
    engine::Sdk& sdk;
    engine::Network& network;
    engine::SystemServices& system;
    engine::Preferences& preferences;
    /// Loads level templates.
    engine::AssetLoader& assets;
    /// Filled with the game's template components when the game is constructed, before any load.
    engine::ComponentRegistry& components;
    /// The haptic feedback plugin (the win's light impact).
    engine::Haptics& haptics;
};

/// Authored values of the game's asset objects (read by the executable from the content folder).
struct GameSettings {
    /// The SDK application key of the platform the game is built for.
    std::string sdkAppKey;
    /// The IPv4 address the connectivity check pings ("a.b.c.d").
    std::string pingAddress = "127.0.0.1";
    /// The built-in level order (content/sequence.json).
    LevelSequence builtInSequence;
    /// The clips and volumes of the sounds (content/config/sound.json).
    SoundConfig sound;
    /// The pencil skins (content/config/pencils.json), position i holding the skin of index i.
    std::vector<PencilConfig> pencilConfigs;
    /// The store panels' rewarded items (content/config/store.json).
    StoresConfig stores;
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
    DataManager& Data() { return dataManager_; }
    ConfigManager& Config() { return configManager_; }
    LevelManager& Levels() { return levelManager_; }
    HintsService& Hints() { return hintsService_; }
    CurrencyService& Currency() { return currencyService_; }
    ConnectionManager& Connection() { return connectionManager_; }
    AdsController& Ads() { return adsController_; }
    AnalyticsManager& Analytics() { return analyticsManager_; }
    SoundManager& Sound() { return soundManager_; }
    VibrationManager& Vibration() { return vibrationManager_; }
    EffectManager& Effects() { return effectManager_; }
    HintManager& HintActivation() { return hintManager_; }
    Managers::StoreManager& Store() { return storeManager_; }

    static constexpr const char* kLoadingSceneName = "Loading";
    static constexpr const char* kGameSceneName = "Game";
    /// The drawing area's canvas draws below every other canvas (UI screens use orders from 0 up).
    static constexpr int kDrawingAreaSortOrder = -1000;

private:
    void BuildLoadingScene(engine::Scene& scene);
    void BuildGameScene(engine::Scene& scene);

    GameServices services_;
    GameSettings settings_;

    // Each manager is built with what it uses; the order below is the order of construction, so a
    // manager only reads (not just refers to) those declared before it.
    EventManager eventManager_;
    ConfigManager configManager_;
    DataManager dataManager_;
    HintsService hintsService_;
    CurrencyService currencyService_;
    LevelManager levelManager_;
    ConnectionManager connectionManager_;
    AdsController adsController_;
    AnalyticsManager analyticsManager_;
    SoundManager soundManager_;
    VibrationManager vibrationManager_;
    // The outcome effects' templates, and the manager that makes them once.
    engine::FunctionTemplate winEffectTemplate_;
    engine::FunctionTemplate checkEffectTemplate_;
    engine::FunctionTemplate crossEffectTemplate_;
    EffectManager effectManager_;
    HintManager hintManager_;
    /// The trail, its particles and the pencil: built into the scene "Game".
    engine::FunctionTemplate trailTemplate_;

    // The store panels, and the manager that creates them at start-up.
    engine::FunctionTemplate storesHolderTemplate_;
    Managers::StoreManager storeManager_;

    // The screens UiService creates, in its list's order (the hint button is a part of the HUD's), and the
    // two objects start-up creates.
    engine::FunctionTemplate hintButtonTemplate_;
    engine::FunctionTemplate levelHudTemplate_;
    engine::FunctionTemplate settingsMenuTemplate_;
    engine::FunctionTemplate pencilMenuTemplate_;
    engine::FunctionTemplate balanceDisplayTemplate_;
    engine::FunctionTemplate connectionPopUpsTemplate_;
    engine::FunctionTemplate eventSystemTemplate_;
    engine::FunctionTemplate drawManagerTemplate_;

    UiService uiService_;
    AppManager appManager_;
};
