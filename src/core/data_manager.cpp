/*
 * Gives typed access to the player's progress and settings in the preferences store, and resets
 * the flags that live only for one run. Getters read the store on every call and setters write
 * straight to it, so no second copy can drift. Init subscribes to the level events and then fills
 * in absent keys. Indices are stored raw and reduced into range on reading, and the three sound
 * and vibration setters also raise an event.
 */
#include "core/data_manager.h"

#include "core/event_manager.h"
#include "core/localization_style_config.h"

namespace {

// Shared by StoreAbsentDefaults and the getters, so a read before Init gives the same answer as
// one after the defaults are stored.
constexpr int32_t kLevelShowDefault = 1;
constexpr const char* kFreePencilsDefault = "0 1";

/// The stored value reduced into 0..count-1. Widened so that no remainder can overflow; a count of 0
/// (no levels, no pencils) has no position to give and answers 0 instead of dividing by zero.
int32_t Reduce(int32_t stored, int64_t count) {
    if (count == 0) return 0;
    const int64_t remainder = static_cast<int64_t>(stored) % count;  // truncating: the dividend's sign
    // With a count of 10, a stored 12 gives 2 and a stored 10 gives 0. A stored -3 leaves the
    // remainder -3 and is clamped to 0, not wrapped round to 7.
    return static_cast<int32_t>(remainder > 0 ? remainder : 0);
}

}  // namespace

DataManager::DataManager(const Wiring& wiring)
    : eventManager(wiring.eventManager),
      preferences_(wiring.preferences),
      pencilConfigsCount_(wiring.pencilConfigsCount),
      defaultLocalizationStyleConfig_(wiring.defaultLocalizationStyleConfig) {}

void DataManager::Init(bool isPencilEnabledRemoteConfig) {
    // These are plain members outside the store, so each Init puts them back to their starting
    // state whatever the last run left.
    IsPencilEnabled = isPencilEnabledRemoteConfig;
    IsActivePlaying = false;
    IsHintActive = false;
    IsAdsInLoading = false;
    pointerInInteractableArea = false;
    HasLevelToInstantiate = false;

    LevelEvents& level = *eventManager.levelEvents;
    level.OnLevelStarted.Subscribe<&DataManager::OnLevelStarted>(*this);
    level.OnLevelWon.Subscribe<&DataManager::OnLevelWon>(*this);
    level.OnLevelFinished.Subscribe<&DataManager::OnLevelFinished>(*this);

    StoreAbsentDefaults();
}

void DataManager::StoreAbsentDefaults() {
    // Only absent keys: a stored value, even one of the wrong type, is the player's and stays.
    const auto storeInt = [this](const char* key, int32_t value) {
        // Writes go to the store directly rather than through the setters, so filling in the
        // sound, music and vibration defaults raises no change event.
        if (!preferences_.HasKey(key)) preferences_.SetInt(key, value);
    };
    const auto storeText = [this](const char* key, const char* value) {
        if (!preferences_.HasKey(key)) preferences_.SetString(key, value);
    };
    storeInt(LevelShowKey, kLevelShowDefault);
    storeInt(LevelKey, 0);
    storeInt(PencilKey, 0);
    storeInt(LapKey, 0);
    storeInt(SavedLengthKey, 0);
    storeText(SavedSequenceKey, "");
    // This text is a space-separated list of pencil indices, the form AddFreePencil extends.
    storeText(SavedFreePencilsKey, kFreePencilsDefault);
    storeInt(VibrationKey, 1);
    storeInt(SoundKey, 1);
    storeInt(MusicKey, 1);
}

int32_t DataManager::LevelShowNumber() const {
    return preferences_.GetInt(LevelShowKey, kLevelShowDefault);
}
void DataManager::SetLevelShowNumber(int32_t value) {
    preferences_.SetInt(LevelShowKey, value);
}

int32_t DataManager::LevelIndex() const {
    // The reduction uses the current LevelsCount, so the same stored number can give a different
    // level when the count changes. The stored number itself is left as it is.
    return Reduce(preferences_.GetInt(LevelKey, 0), LevelsCount);
}
void DataManager::SetLevelIndex(int32_t value) {
    preferences_.SetInt(LevelKey, value);
}

int32_t DataManager::CurrentPencilConfigIndex() const {
    // Reduced like LevelIndex: with 4 pencils a stored 5 selects index 1.
    return Reduce(preferences_.GetInt(PencilKey, 0), pencilConfigsCount_);
}
void DataManager::SetCurrentPencilConfigIndex(int32_t value) {
    preferences_.SetInt(PencilKey, value);
}

int32_t DataManager::Lap() const {
    return preferences_.GetInt(LapKey, 0);
}
void DataManager::SetLap(int32_t value) {
    preferences_.SetInt(LapKey, value);
}

int32_t DataManager::SavedLevelSequenceLength() const {
    return preferences_.GetInt(SavedLengthKey, 0);
}
void DataManager::SetSavedLevelSequenceLength(int32_t value) {
    preferences_.SetInt(SavedLengthKey, value);
}

std::string DataManager::SavedLevelSequence() const {
    return preferences_.GetString(SavedSequenceKey, "");
}
void DataManager::SetSavedLevelSequence(std::string_view value) {
    preferences_.SetString(SavedSequenceKey, value);
}

std::string DataManager::SavedFreePencils() const {
    return preferences_.GetString(SavedFreePencilsKey, kFreePencilsDefault);
}
void DataManager::SetSavedFreePencils(std::string_view value) {
    preferences_.SetString(SavedFreePencilsKey, value);
}

bool DataManager::IsVibroOn() const {
    // Any non-zero number counts as on, though the setter writes only 1 or 0.
    return preferences_.GetInt(VibrationKey, 1) != 0;
}
void DataManager::SetIsVibroOn(bool on) {
    preferences_.SetInt(VibrationKey, on ? 1 : 0);
    // Raised after the write, so a handler that reads IsVibroOn gets the new value. It is raised
    // even when the value did not change; the sound and music setters work the same way.
    eventManager.settingsEvents->VibroStateChanged.Raise();
}

bool DataManager::IsSoundOn() const {
    return preferences_.GetInt(SoundKey, 1) != 0;
}
void DataManager::SetIsSoundOn(bool on) {
    preferences_.SetInt(SoundKey, on ? 1 : 0);
    eventManager.settingsEvents->SoundStateChanged.Raise();
}

bool DataManager::IsMusicOn() const {
    return preferences_.GetInt(MusicKey, 1) != 0;
}
void DataManager::SetIsMusicOn(bool on) {
    preferences_.SetInt(MusicKey, on ? 1 : 0);
    eventManager.settingsEvents->MusicStateChanged.Raise();
}

void DataManager::AddFreePencil(int32_t index) {
    // Appends without looking for the index in the list: "0 1" with 4 becomes "0 1 4", and adding
    // 4 again gives "0 1 4 4".
    SetSavedFreePencils(SavedFreePencils() + " " + std::to_string(index));
}

const LocalizationStyleConfig& DataManager::LocalizationConfig() const {
    // Until a style has been set the pointer is null and the default passed at construction is
    // used.
    return _localizationStyleConfig ? *_localizationStyleConfig : defaultLocalizationStyleConfig_;
}
void DataManager::SetLocalizationConfig(const LocalizationStyleConfig& style) {
    // Only the address is kept, so the style must outlive its use here; a temporary would leave
    // the pointer dangling.
    _localizationStyleConfig = &style;
}
