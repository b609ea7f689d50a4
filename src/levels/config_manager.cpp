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

    if (!levelSequenceConfig.IsRemoteStringConfigExist()) {
        SetLevelsFromBuiltIn();
        return;
    }
    dataManager.LevelsCount = levelSequenceConfig.GetLevelsCountFromRemoteConfig();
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
    Append(levelSequenceConfig.GetSavedLevelSequence());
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
