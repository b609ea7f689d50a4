#include "levels/level_manager.h"

#include "core/data_manager.h"
#include "core/event_manager.h"
#include "core/saturating.h"
#include "levels/config_manager.h"
#include "levels/level_data.h"
#include "levels/level_sequence.h"
#include "platform/system.h"

namespace {

/// The scene component the level loads' frame routines run on; it lives as long as the scene "Game".
class LevelLoadRoutines final : public engine::Component {};

}  // namespace

void LevelManager::Init() {
    levelSequence = &configManager.levelSequence;

    LevelEvents& events = *eventManager.levelEvents;
    events.LoadLevelNow.Subscribe<&LevelManager::StartLoadLevelNow>(*this);
    events.InstantiateLevel.Subscribe<&LevelManager::InstantiateLevel>(*this);
    events.OnLevelWon.Subscribe<&LevelManager::OnLevelWon>(*this);
    events.OnLevelFinished.Subscribe<&LevelManager::OnLevelFinished>(*this);

    // Our loader frees a template once no handle refers to its load, so the anchor's handle is kept:
    // never releasing it is what keeps the anchor loaded.
    anchorLoadHandle_ = assets.Load(std::string(kAnchorAssetKey));

    runner_ = &world.ActiveScene().CreateObject("LevelManager").AddComponent<LevelLoadRoutines>();
}

bool LevelManager::HasLevelToInstantiate() const {
    return dataManager.HasLevelToInstantiate;
}

void LevelManager::StartLoadLevelNow() {
    runner_->StartRoutine(LoadLevelNow());
}

void LevelManager::StartPreloadLevel() {
    runner_->StartRoutine(PreloadLevel());
}

engine::Routine LevelManager::LoadLevelNow() {
    // After InstantiateLevel both handles are copies of one load: the first release invalidates both.
    ReleaseCurrentLevelAsset();
    ReleaseNextLevelAsset();
    if (!LoadChosenLevel()) co_return;
    const engine::LoadHandle own = nextLevelLoadHandle;
    const engine::AsyncOp completion = own.Completion();
    co_await engine::WaitUntilDone(completion);
    // A load started after this one (a debug jump, a fallback) owns nextLevelLoadHandle and creates its
    // level when it completes; creating from here as well would put a second level into the scene.
    if (!(nextLevelLoadHandle == own)) co_return;
    InstantiateLevel();
}

engine::Routine LevelManager::PreloadLevel() {
    // The handle replaced here is the level in play's; currentLevelLoadHandle holds it until the level ends.
    if (!LoadChosenLevel()) co_return;
    const engine::LoadHandle own = nextLevelLoadHandle;
    const engine::AsyncOp completion = own.Completion();
    co_await engine::WaitUntilDone(completion);
    // A preload that a later load replaced or released has nothing to offer to the next button.
    if (!(nextLevelLoadHandle == own) || !own.IsValid()) co_return;
    dataManager.HasLevelToInstantiate = true;
}

void LevelManager::InstantiateLevel() {
    if (nextLevelLoadHandle.IsDone() && !nextLevelLoadHandle.Result()) {
        OnLoadFailed();
        return;
    }
    if (!nextLevelLoadHandle.IsValid() || !nextLevelLoadHandle.Result()) {
        StartLoadLevelNow();  // no preload, still loading, or released
        return;
    }
    failedLoads_ = 0;
    skippedPositions_ = 0;
    currentLevel = world.Instantiate(*nextLevelLoadHandle.Result());
    currentLevelLoadHandle = nextLevelLoadHandle;
    currentLevelKey_ = currentLevelLoadHandle.Key();
    currentLevelPosition_ = nextLevelPosition_;
    dataManager.HasLevelToInstantiate = false;
    dataManager.currentLevelData = currentLevel->GetComponent<LevelData>();
    eventManager.levelEvents->OnLevelInstantiated.Raise();
    eventManager.levelEvents->OnLevelStarted.Raise();
}

bool LevelManager::LoadChosenLevel() {
    const engine::AssetReference* level = ChooseLevel();
    if (!level) {
        world.Log().Error("the level sequence has no level to play: no level is created");
        return false;
    }
    nextLevelPosition_ = dataManager.LevelIndex();
    nextLevelLoadHandle = assets.Load(*level);
    return true;
}

const engine::AssetReference* LevelManager::ChooseLevel() const {
    const int32_t position = dataManager.LevelIndex();
    const auto& levels = levelSequence->listOfLevels;
    // LevelIndex is reduced by LevelsCount, which is the sequence's length: only an empty sequence misses.
    if (position < 0 || static_cast<size_t>(position) >= levels.size()) return nullptr;
    return &levels[static_cast<size_t>(position)];
}

void LevelManager::ReleaseCurrentLevelAsset() {
    if (currentLevelLoadHandle.IsValid()) assets.Release(currentLevelLoadHandle);
}

void LevelManager::ReleaseNextLevelAsset() {
    if (nextLevelLoadHandle.IsValid()) assets.Release(nextLevelLoadHandle);
}

void LevelManager::OnLevelWon() {
    {
        // The new place is written whole: a kill never leaves a position, lap, shown number and saved
        // order that no frame had. The counters stop at the top of their range rather than wrap.
        const engine::PreferencesTransaction together = dataManager.WriteTogether();
        if (dataManager.LevelIndex() + 1 == dataManager.LevelsCount) {
            // The last level of the sequence: a lap ends. The next lap starts after the leading levels,
            // advanced by one as after every win, and a remote sequence is reordered from there on.
            dataManager.SetLap(SaturatingAdd(dataManager.Lap(), 1));
            dataManager.SetLevelIndex(configManager.skipStartLevelsNumAfterLap);
            dataManager.SetLevelIndex(dataManager.LevelIndex() + 1);
            if (configManager.levelSequenceConfig.IsSavedLevelSequenceStringExist())
                configManager.ShuffleLevelSequence();
        } else {
            dataManager.SetLevelIndex(dataManager.LevelIndex() + 1);
        }
        dataManager.SetLevelShowNumber(SaturatingAdd(dataManager.LevelShowNumber(), 1));
    }
    StartPreloadLevel();
}

void LevelManager::OnLevelFinished() {
    ReleaseCurrentLevelAsset();
    // Destruction takes effect at the end of the frame: later handlers of this event may still use the
    // finished level's components.
    if (engine::SceneObject* level = currentLevel.Get()) world.Destroy(*level);
    system.CollectGarbage();
    system.UnloadUnusedAssets();
}

void LevelManager::OnLoadFailed() {
    const std::string key = nextLevelLoadHandle.Key();
    if (++failedLoads_ < kLoadAttemptsPerLevel) {
        StartLoadLevelNow();
        return;
    }
    failedLoads_ = 0;
    const int32_t count = dataManager.LevelsCount;
    if (++skippedPositions_ >= count) {
        ReleaseNextLevelAsset();
        world.Log().Error("no level of the sequence could be loaded: no level is created");
        return;
    }
    const int32_t next = (nextLevelPosition_ + 1) % count;
    world.Log().Error("level '" + key + "' at position " + std::to_string(nextLevelPosition_) +
                      " failed to load " + std::to_string(kLoadAttemptsPerLevel) +
                      " times: going on with position " + std::to_string(next));
    dataManager.SetLevelIndex(next);
    StartLoadLevelNow();
}
