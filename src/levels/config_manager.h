// The game's configuration: it chooses the active level sequence at start-up (remote, saved or built-in)
// and adapts the player's position when the remote sequence grew or shrank; it answers the other switches
// of the SDK's remote game configuration; it holds the authored values shared by several parts (pencil
// skins, localization styles, the lap shuffle's bounds); and it reshuffles the saved sequence after a lap.
//
// The SDK's record is read at each call; none of its values is cached. The sequence and the pencil switch
// are taken once, at start-up.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/localization_style_config.h"
#include "levels/level_sequence.h"
#include "levels/level_sequence_config.h"
#include "levels/pencil_config.h"
#include "levels/store_mode.h"
#include "platform/sdk.h"

class DataManager;
namespace engine {
class ErrorLog;
class Random;
class SystemServices;
}  // namespace engine

class ConfigManager {
public:
    struct Wiring {
        /// The remote game configuration, read at each call.
        engine::Sdk& sdk;
        DataManager& dataManager;
        /// The device's system language (SetLocalizationStyle).
        engine::SystemServices& system;
        /// The engine's error log (unparsable number-string entries) and shared random source (the shuffle).
        engine::ErrorLog& errorLog;
        engine::Random& random;
        /// The built-in level sequence (content/sequence.json).
        const LevelSequence& builtInLevelSequence;
        /// The authored pencil skins (content/config/pencils.json), copied: the pencil selection marks
        /// unlocked ones free in the copy.
        const std::vector<PencilConfig>& pencilConfigs;
        /// The authored localization styles, copied.
        const LocalizationStyles& localizationStyles;
    };
    explicit ConfigManager(const Wiring& wiring)
        : sdk(wiring.sdk),
          dataManager(wiring.dataManager),
          system(wiring.system),
          builtInLevelSequence(wiring.builtInLevelSequence),
          defaultLocalizationStyleConfig(wiring.localizationStyles.defaultStyle),
          localizationStyleConfig(wiring.localizationStyles.styles),
          pencilConfigs(wiring.pencilConfigs),
          levelSequenceConfig(wiring.errorLog, wiring.random) {}
    ConfigManager(const ConfigManager&) = delete;
    ConfigManager& operator=(const ConfigManager&) = delete;

    engine::Sdk& sdk;
    DataManager& dataManager;
    engine::SystemServices& system;
    const LevelSequence& builtInLevelSequence;

    /// The active level sequence. Init fills it; a lap's shuffle refills the same object, so the level
    /// loading may hold on to it.
    LevelSequence levelSequence;

    /// Style of every language without a style of its own.
    LocalizationStyleConfig defaultLocalizationStyleConfig;
    /// The per-language styles: English, Russian, German, French, Spanish, Italian, Portuguese, Japanese,
    /// Chinese (all three variants), Korean.
    std::array<LocalizationStyleConfig, 10> localizationStyleConfig{};
    /// The pencil skins; position i holds the skin whose index is i.
    std::vector<PencilConfig> pencilConfigs;

    /// Leading positions a lap's shuffle leaves in place, and that a returning player skips.
    const int32_t skipStartLevelsNumAfterLap = 20;
    /// Trailing positions a lap's shuffle reorders only among themselves.
    const int32_t skipFinishLevelsNumAfterLap = 60;

    /// The number-string codec and the shuffle's working state.
    LevelSequenceConfig levelSequenceConfig;

    /// Chooses the level sequence and sets DataManager::LevelsCount. Called once at start-up, after the SDK
    /// reported initialised and before the event hub is initialised; raises and subscribes to nothing.
    /// What it stores (the saved sequence, its length, the place that goes with them) is one transaction.
    /// Two faults of the plain algorithm are mended: a remote sequence of which no entry parses counts as
    /// none for the run and leaves the store as it is, and a saved sequence that does not give SavedLength
    /// levels is replaced by the remote one.
    void Init();

    /// shop_mode when it is one of the four store modes, none otherwise.
    StoreMode GetShopMode() const;
    /// music_track as it stands: 0 for the first background music, anything else for the second.
    int32_t MusicTrack() const;
    /// True when the remote configuration's pencil_state is not 0: the pencil sprite and the pencil menu
    /// are in use. Needs an initialised SDK.
    bool IsPencilEnabledRemoteConfig() const;

    /// Reshuffles the saved sequence (the end of a lap) and refills levelSequence from it. Does nothing in
    /// a run that plays the built-in sequence.
    void ShuffleLevelSequence();

    /// Stores the style for the device's language in DataManager::LocalizationConfig.
    void SetLocalizationStyle();

private:
    void SetLevelSequence();
    bool WasContentAdded() const;
    bool WasContentDeleted() const;
    void OnContentAdded();
    void OnContentDeleted();
    void SetLevelsFromRemoteConfig();
    void SetLevelFromSaved();
    void SetLevelsFromBuiltIn();
    void Append(const LevelSequence& levels);

    /// The run plays the remote (saved) sequence: only then does a lap reshuffle it.
    bool remoteSequenceInUse_ = false;
};
