/*
 * Builds every group on one shared link, so the order here fixes the order of EventNames(); a
 * second call would register the group names again.
 */
#include "core/event_manager.h"

void EventManager::Init() {
    levelEvents = std::make_unique<LevelEvents>(link_);
    uiEvents = std::make_unique<UiEvents>(link_);
    settingsEvents = std::make_unique<SettingsEvents>(link_);
    adEvents = std::make_unique<AdEvents>(link_);
    debugEvents = std::make_unique<DebugEvents>(link_);
    effectsEvents = std::make_unique<EffectsEvents>(link_);
    vibrationEvents = std::make_unique<VibrationEvents>(link_);
    OnGameLoaded.Subscribe<&EventManager::RaiseLoadLevelNow>(*this);
}
