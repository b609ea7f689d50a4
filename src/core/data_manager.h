// Everything the game knows about the player: the persisted progress and settings, and the state of the
// current run.
//
// Persisted properties keep no copy: every get reads the preferences store and every set writes it at
// once. Booleans are stored as the integers 0 and 1. These keys, with the two balances' keys, are the
// game's whole persisted state; a build that reads the same keys continues a player's progress.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/preferences.h"
#include "platform/scene.h"

class EventManager;
class LevelData;
struct LocalizationStyleConfig;

class DataManager {
public:
    static constexpr const char* LevelKey = "Level";
    static constexpr const char* PencilKey = "Pencil";
    static constexpr const char* LevelShowKey = "LevelShow";
    static constexpr const char* LapKey = "Lap";
    static constexpr const char* SoundKey = "Sound";
    static constexpr const char* MusicKey = "Music";
    static constexpr const char* VibrationKey = "Vibration";
    static constexpr const char* SavedLengthKey = "SavedLength";
    static constexpr const char* SavedSequenceKey = "SavedSequence";
    static constexpr const char* SavedFreePencilsKey = "SavedFreePencils";

    /// What the player data is built with. The configuration's values come in as values: the player data is
    /// the ground the configuration stands on.
    struct Wiring {
        engine::Preferences& preferences;
        EventManager& eventManager;
        /// The number of pencil skins (ConfigManager::pencilConfigs), by which CurrentPencilConfigIndex is
        /// reduced.
        int32_t pencilConfigsCount;
        /// ConfigManager::defaultLocalizationStyleConfig: LocalizationConfig until a style is chosen.
        const LocalizationStyleConfig& defaultLocalizationStyleConfig;
    };
    explicit DataManager(const Wiring& wiring);
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    EventManager& eventManager;

    // Run state: lives in memory only and starts from fixed values at every start-up.

    /// The root component of the level in play; set by the level loading each time a level is created.
    engine::Ref<LevelData> currentLevelData;
    /// Number of levels in the active level sequence; set by the configuration before any level is chosen.
    int32_t LevelsCount = 0;
    /// A hint is being shown in the current level.
    bool IsHintActive = false;
    /// A rewarded advert request is under way.
    bool IsAdsInLoading = false;
    /// The current press began on the drawing area and is still held.
    bool pointerInInteractableArea = false;
    /// The next level has been preloaded and waits to be created.
    bool HasLevelToInstantiate = false;
    /// The pencil sprite and the pencil menu are in use.
    bool IsPencilEnabled = false;
    /// A level is in play: from LevelEvents.OnLevelStarted to its OnLevelWon or OnLevelFinished.
    bool IsActivePlaying = false;

    /// Called once by AppManager::Init, after ConfigManager::Init and EventManager::Init, with the remote
    /// configuration's pencil switch (ConfigManager::IsPencilEnabledRemoteConfig). Takes the switch, clears
    /// the run flags, follows the level events for IsActivePlaying, and stores the default of every
    /// persisted key that is still absent (a get answers the same either way; the store then shows the
    /// whole persisted state).
    void Init(bool isPencilEnabledRemoteConfig);

    // Persisted properties. Gets answer the default below while a key is absent (or holds the other type).

    /// The number shown for the level in play; 1 for the first level ever played. Default 1.
    int32_t LevelShowNumber() const;
    void SetLevelShowNumber(int32_t value);

    /// The position of the level in play in the active sequence: the stored value reduced into
    /// 0..LevelsCount-1 (the remainder with the dividend's sign, and 0 for a negative one); 0 while
    /// LevelsCount is 0. The set stores its value unreduced. Default 0.
    int32_t LevelIndex() const;
    void SetLevelIndex(int32_t value);

    /// The index of the chosen pencil, reduced like LevelIndex by the number of pencil skins; 0 while
    /// there are none. Default 0.
    int32_t CurrentPencilConfigIndex() const;
    void SetCurrentPencilConfigIndex(int32_t value);

    /// How many times the player went past the end of the level sequence. Default 0.
    int32_t Lap() const;
    void SetLap(int32_t value);

    /// The length in levels of the saved level sequence. Default 0.
    int32_t SavedLevelSequenceLength() const;
    void SetSavedLevelSequenceLength(int32_t value);

    /// The saved level sequence as a number string; empty while the built-in sequence is in use.
    /// Default empty.
    std::string SavedLevelSequence() const;
    void SetSavedLevelSequence(std::string_view value);

    /// The indexes of the unlocked pencils, decimal numbers separated by single spaces. Default "0 1".
    std::string SavedFreePencils() const;
    void SetSavedFreePencils(std::string_view value);

    /// Settings: true when the stored integer is not 0; a set stores 1 or 0 and then raises its
    /// SettingsEvents event, whether or not the value changed. Default on.
    bool IsVibroOn() const;
    void SetIsVibroOn(bool on);
    bool IsSoundOn() const;
    void SetIsSoundOn(bool on);
    bool IsMusicOn() const;
    void SetIsMusicOn(bool on);

    /// Appends `index` to SavedFreePencils; an index already in the list is appended again.
    void AddFreePencil(int32_t index);

    /// Sets of persisted properties made while the returned scope lives reach the store together at its
    /// end (a kill keeps all or none of them); gets see them at once. For keys that belong together.
    engine::PreferencesTransaction WriteTogether() { return engine::PreferencesTransaction(preferences_); }

    /// The style chosen for the device's language, or the configuration's default style before one has
    /// been chosen. The chosen style must outlive the DataManager (it is one of the configuration's).
    const LocalizationStyleConfig& LocalizationConfig() const;
    void SetLocalizationConfig(const LocalizationStyleConfig& style);

private:
    void OnLevelStarted() { IsActivePlaying = true; }
    void OnLevelWon() { IsActivePlaying = false; }
    void OnLevelFinished() { IsActivePlaying = false; }
    void StoreAbsentDefaults();

    engine::Preferences& preferences_;
    const int32_t pencilConfigsCount_;
    const LocalizationStyleConfig& defaultLocalizationStyleConfig_;
    const LocalizationStyleConfig* _localizationStyleConfig = nullptr;
};
