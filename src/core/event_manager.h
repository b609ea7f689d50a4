// The event hub: through it the game's parts announce what happened and learn what others did.
#pragma once

#include <memory>

#include "core/event_groups.h"

class EventManager {
    HubLink link_;  // first: the events below register in it as they are constructed

public:
    EventManager() = default;
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    // The groups exist from Init on; before that they are empty and must not be used.
    std::unique_ptr<LevelEvents> levelEvents;
    std::unique_ptr<UiEvents> uiEvents;
    std::unique_ptr<SettingsEvents> settingsEvents;
    std::unique_ptr<AdEvents> adEvents;
    std::unique_ptr<DebugEvents> debugEvents;
    std::unique_ptr<EffectsEvents> effectsEvents;
    std::unique_ptr<VibrationEvents> vibrationEvents;

    /// Raised once, at the end of start-up. Exists before Init; Init keeps earlier subscriptions.
    Event<> OnGameLoaded{"EventManager.OnGameLoaded", link_};

    /// Creates the groups in field order and links OnGameLoaded to LevelEvents.LoadLevelNow.
    void Init();

    /// Every raise on the hub is reported to `observer` (automation); nullptr stops reporting.
    void SetObserver(EventObserver* observer) { link_.observer = observer; }

    /// The printable names of every event of the hub ("Group.Event"); complete once Init has run.
    const std::vector<const char*>& EventNames() const { return link_.names; }

private:
    void RaiseLoadLevelNow() { levelEvents->LoadLevelNow.Raise(); }
};
