// The composition root's start-up sequence: applies the app settings, initialises every manager in the
// binding order, creates the draw-input object and the UI input dispatcher, then raises OnGameLoaded.
//
// The order of Init is binding: it is the order in which managers subscribe on the hub, and therefore the
// order in which the handlers of one event run.
#pragma once

#include "platform/scene.h"

class AdsController;
class AnalyticsManager;
class ConnectionManager;
class ConfigManager;
class DataManager;
class DrawManager;
class EffectManager;
class EventManager;
class HintManager;
class LevelManager;
class SoundManager;
class UiService;
class VibrationManager;
namespace Managers {
class StoreManager;
}

class AppManager {
public:
    /// Every manager start-up initialises, in the order of AppManager's fields, and the two templates it
    /// creates objects from.
    struct Wiring {
        LevelManager& levelManager;
        EventManager& eventManager;
        DataManager& dataManager;
        /// The UI input dispatcher: the toolkit's object that routes pointer presses to UI elements.
        const engine::Template& eventSystem;
        /// A scene object whose root carries the DrawManager.
        const engine::Template& drawManager;
        ConnectionManager& connectionManager;
        ConfigManager& configManager;
        UiService& uiService;
        SoundManager& soundManager;
        VibrationManager& vibrationManager;
        AdsController& adsController;
        AnalyticsManager& analyticsManager;
        EffectManager& effectManager;
        HintManager& hintManager;
        Managers::StoreManager& storeManager;
        engine::World& world;
    };
    explicit AppManager(const Wiring& wiring)
        : levelManager(wiring.levelManager),
          eventManager(wiring.eventManager),
          dataManager(wiring.dataManager),
          eventSystem(wiring.eventSystem),
          drawManager(wiring.drawManager),
          connectionManager(wiring.connectionManager),
          configManager(wiring.configManager),
          uiService(wiring.uiService),
          soundManager(wiring.soundManager),
          vibrationManager(wiring.vibrationManager),
          adsController(wiring.adsController),
          analyticsManager(wiring.analyticsManager),
          effectManager(wiring.effectManager),
          hintManager(wiring.hintManager),
          storeManager(wiring.storeManager),
          world(wiring.world) {}
    AppManager(const AppManager&) = delete;
    AppManager& operator=(const AppManager&) = delete;

    LevelManager& levelManager;
    EventManager& eventManager;
    DataManager& dataManager;
    const engine::Template& eventSystem;
    const engine::Template& drawManager;
    ConnectionManager& connectionManager;
    ConfigManager& configManager;
    UiService& uiService;
    SoundManager& soundManager;
    VibrationManager& vibrationManager;
    AdsController& adsController;
    AnalyticsManager& analyticsManager;
    EffectManager& effectManager;
    HintManager& hintManager;
    Managers::StoreManager& storeManager;
    engine::World& world;
    /// The DrawManager of the object created from `drawManager`; set by Init.
    DrawManager* _drawManager = nullptr;

    /// Runs once per run, from the Loader of the scene "Game".
    void Init();

private:
    void SetAppSettings();
};
