#include "levels/config_manager.h"

#include "core/data_manager.h"
#include "platform/system.h"

void ConfigManager::Init() {
    SetLevelSequence();
}

StoreMode ConfigManager::GetShopMode() const {
    const int32_t mode = sdk.GameConfig().shop_mode;
    return mode >= 0 && mode <= 3 ? static_cast<StoreMode>(mode) : StoreMode::none;
}

int32_t ConfigManager::MusicTrack() const {
    return sdk.GameConfig().music_track;
}

bool ConfigManager::IsPencilEnabledRemoteConfig() const {
    return sdk.GameConfig().pencil_state != 0;
}

void ConfigManager::SetLevelSequence() {
    levelSequenceConfig.Init(builtInLevelSequence, sdk.GameConfig().gameplay_sequence, dataManager);
    levelSequence.listOfLevels.clear();
    remoteSequenceInUse_ = false;
    // The saved sequence, its length and the place that goes with them change together or not at all.
    const engine::PreferencesTransaction together = dataManager.WriteTogether();

    if (!levelSequenceConfig.IsRemoteStringConfigExist()) {
        SetLevelsFromBuiltIn();
        return;
    }
    dataManager.LevelsCount = levelSequenceConfig.GetLevelsCountFromRemoteConfig();
    if (dataManager.LevelsCount == 0) {
        // Not one entry parses: a broken push. Taken as a shorter sequence it would move every player
        // and save nothing playable; this run plays the built-in levels and the store keeps its sequence
        // and its place for the next good one.
        dataManager.LevelsCount = static_cast<int32_t>(builtInLevelSequence.listOfLevels.size());
        Append(builtInLevelSequence);
        return;
    }
    remoteSequenceInUse_ = true;
    if (WasContentAdded()) {
        OnContentAdded();
        SetLevelsFromRemoteConfig();
    } else if (WasContentDeleted()) {
        OnContentDeleted();
        SetLevelsFromRemoteConfig();
    } else {
        SetLevelFromSaved();
    }
}

bool ConfigManager::WasContentAdded() const {
    return dataManager.SavedLevelSequenceLength() < dataManager.LevelsCount;
}

bool ConfigManager::WasContentDeleted() const {
    return dataManager.LevelsCount < dataManager.SavedLevelSequenceLength();
}

void ConfigManager::OnContentAdded() {
    const int32_t oldLength = dataManager.SavedLevelSequenceLength();
    dataManager.SetSavedLevelSequenceLength(dataManager.LevelsCount);
    dataManager.SetSavedLevelSequence(*sdk.GameConfig().gameplay_sequence);
    // A player who already finished a lap goes to the first new level and starts counting laps again.
    if (dataManager.Lap() > 0) {
        dataManager.SetLevelIndex(oldLength);
        dataManager.SetLap(0);
    }
}

void ConfigManager::OnContentDeleted() {
    dataManager.SetSavedLevelSequenceLength(dataManager.LevelsCount);
    dataManager.SetSavedLevelSequence(*sdk.GameConfig().gameplay_sequence);
    // A player past the leading levels whose position now falls among them is not sent back to them.
    if (dataManager.LevelIndex() < skipStartLevelsNumAfterLap &&
        skipStartLevelsNumAfterLap < dataManager.LevelShowNumber()) {
        dataManager.SetLevelIndex(skipStartLevelsNumAfterLap);
    }
}

void ConfigManager::SetLevelsFromRemoteConfig() {
    Append(levelSequenceConfig.GetLevelSequenceFromRemoteConfigs());
}

void ConfigManager::SetLevelFromSaved() {
    const LevelSequence& saved = levelSequenceConfig.GetSavedLevelSequence();
    if (static_cast<int32_t>(saved.listOfLevels.size()) == dataManager.SavedLevelSequenceLength()) {
        Append(saved);
        return;
    }
    // The saved text does not give SavedLength levels (a store of an older build, a value of another
    // type): positions past its end would have no level. The remote sequence, of that length, is saved
    // whole in its place; its parse is the working list a lap's shuffle reorders.
    dataManager.SetSavedLevelSequence(*sdk.GameConfig().gameplay_sequence);
    dataManager.SetSavedLevelSequenceLength(dataManager.LevelsCount);
    SetLevelsFromRemoteConfig();
}

void ConfigManager::SetLevelsFromBuiltIn() {
    dataManager.SetSavedLevelSequence("");
    dataManager.SetSavedLevelSequenceLength(0);
    dataManager.LevelsCount = static_cast<int32_t>(builtInLevelSequence.listOfLevels.size());
    Append(builtInLevelSequence);
}

void ConfigManager::Append(const LevelSequence& levels) {
    levelSequence.listOfLevels.insert(levelSequence.listOfLevels.end(), levels.listOfLevels.begin(),
                                      levels.listOfLevels.end());
}

void ConfigManager::ShuffleLevelSequence() {
    // A run on the built-in levels beside a kept saved sequence (a broken push) leaves both orders alone.
    if (!remoteSequenceInUse_) return;
    levelSequenceConfig.ShuffleLevelIndexes(skipStartLevelsNumAfterLap, skipFinishLevelsNumAfterLap);
    levelSequence.listOfLevels.clear();
    Append(levelSequenceConfig.GetSavedLevelSequence());
}

void ConfigManager::SetLocalizationStyle() {
    using engine::SystemLanguage;
    const LocalizationStyleConfig* style = &defaultLocalizationStyleConfig;
    switch (system.Language()) {
        case SystemLanguage::English:
            style = &localizationStyleConfig[0];
            break;
        case SystemLanguage::Russian:
            style = &localizationStyleConfig[1];
            break;
        case SystemLanguage::German:
            style = &localizationStyleConfig[2];
            break;
        case SystemLanguage::French:
            style = &localizationStyleConfig[3];
            break;
        case SystemLanguage::Spanish:
            style = &localizationStyleConfig[4];
            break;
        case SystemLanguage::Italian:
            style = &localizationStyleConfig[5];
            break;
        case SystemLanguage::Portuguese:
            style = &localizationStyleConfig[6];
            break;
        case SystemLanguage::Japanese:
            style = &localizationStyleConfig[7];
            break;
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional:
            style = &localizationStyleConfig[8];
            break;
        case SystemLanguage::Korean:
            style = &localizationStyleConfig[9];
            break;
        default:
            break;
    }
    dataManager.SetLocalizationConfig(*style);
}
