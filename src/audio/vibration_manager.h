// The win's haptic: a light impact when a level is won, while the player's vibration setting is on (read
// at the moment of the win). Nothing else vibrates; VibrationEvents.DefaultVibro has no effect.
#pragma once

#include "platform/haptics.h"

class DataManager;
class EventManager;

class VibrationManager {
public:
    struct Wiring {
        EventManager& eventManager;
        DataManager& dataManager;
        /// The engine's haptics plugin; Init takes it into `haptics`.
        engine::Haptics& hapticsPlugin;
    };
    explicit VibrationManager(const Wiring& wiring)
        : eventManager(wiring.eventManager), dataManager(wiring.dataManager), plugin_(wiring.hapticsPlugin) {}
    VibrationManager(const VibrationManager&) = delete;
    VibrationManager& operator=(const VibrationManager&) = delete;

    EventManager& eventManager;
    DataManager& dataManager;
    /// The haptics plugin object; set by Init.
    engine::Haptics* haptics = nullptr;

    /// Called once by start-up, right after the SoundManager.
    void Init();

private:
    void Vibro();
    engine::Haptics& plugin_;
};
