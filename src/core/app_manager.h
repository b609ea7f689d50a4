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
class EventManager;
class LevelManager;
class UiService;

class AppManager {
public:
    // References set by the composition root, in the order of the fields of the game's data.
    LevelManager* levelManager = nullptr;
    EventManager* eventManager = nullptr;
    DataManager* dataManager = nullptr;
    /// The UI input dispatcher: the toolkit's object that routes pointer presses to UI elements.
    const engine::Template* eventSystem = nullptr;
    /// A scene object whose root carries the DrawManager.
    const engine::Template* drawManager = nullptr;
    ConfigManager* configManager = nullptr;
    UiService* uiService = nullptr;
    ConnectionManager* connectionManager = nullptr;
    AdsController* adsController = nullptr;
    AnalyticsManager* analyticsManager = nullptr;
    engine::World* world = nullptr;
    /// The DrawManager of the object created from `drawManager`; set by Init.
    DrawManager* _drawManager = nullptr;

    /// Runs once per run, from the Loader of the scene "Game".
    void Init();

private:
    void SetAppSettings();
};
