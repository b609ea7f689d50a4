#include "core/event_manager.h"

void EventManager::Init() {
    levelEvents = std::make_unique<LevelEvents>(&observer_);
    uiEvents = std::make_unique<UiEvents>(&observer_);
    settingsEvents = std::make_unique<SettingsEvents>(&observer_);
    adEvents = std::make_unique<AdEvents>(&observer_);
    debugEvents = std::make_unique<DebugEvents>(&observer_);
    effectsEvents = std::make_unique<EffectsEvents>(&observer_);
    vibrationEvents = std::make_unique<VibrationEvents>(&observer_);
    OnGameLoaded.Subscribe<&EventManager::RaiseLoadLevelNow>(*this);
}
