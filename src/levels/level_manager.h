// Brings levels into the scene "Game" and takes them out again, keeps the next level loaded ahead, and
// moves the player's position on when a level is won. Driven by the event hub:
//   LevelEvents.LoadLevelNow      release both held loads, load the level at the position, create it;
//   LevelEvents.InstantiateLevel  create the preloaded level (or fall back to LoadLevelNow);
//   LevelEvents.OnLevelWon        advance the position (a lap ends after the last level) and preload;
//   LevelEvents.OnLevelFinished   release the finished level's load and destroy it.
// A new level is announced with OnLevelInstantiated, then OnLevelStarted.
//
// At most three loads are held: the anchor (kept for the whole run), the level in play and the preloaded
// next level.
#pragma once

#include <cstdint>
#include <string>

#include "platform/assets.h"
#include "platform/frame_loop.h"
#include "platform/scene.h"

class ConfigManager;
class DataManager;
class EventManager;
class LevelSequence;
namespace engine {
class SystemServices;
}

class LevelManager {
public:
    /// The anchor template stored beside the levels; its load is never released.
    static constexpr const char* kAnchorAssetKey = "levels/anchor.json";
    /// Loads of one position that may fail in a row before the position is given up.
    static constexpr int kLoadAttemptsPerLevel = 3;

    struct Wiring {
        EventManager& eventManager;
        DataManager& dataManager;
        ConfigManager& configManager;
        engine::AssetLoader& assets;
        engine::World& world;
        /// Memory reclaiming at the end of a level.
        engine::SystemServices& system;
    };
    explicit LevelManager(const Wiring& wiring)
        : eventManager(wiring.eventManager),
          dataManager(wiring.dataManager),
          configManager(wiring.configManager),
          assets(wiring.assets),
          world(wiring.world),
          system(wiring.system) {}
    LevelManager(const LevelManager&) = delete;
    LevelManager& operator=(const LevelManager&) = delete;

    EventManager& eventManager;
    DataManager& dataManager;
    ConfigManager& configManager;
    engine::AssetLoader& assets;
    engine::World& world;
    engine::SystemServices& system;

    /// The active level sequence (ConfigManager::levelSequence), taken by Init.
    const LevelSequence* levelSequence = nullptr;
    /// The most recently started level load.
    engine::LoadHandle nextLevelLoadHandle;
    /// The load from which the level in play was created.
    engine::LoadHandle currentLevelLoadHandle;
    /// The root of the level in play; none before the first level.
    engine::Ref<engine::SceneObject> currentLevel;

    /// Called once by AppManager::Init, after DataManager::Init: takes the sequence, subscribes to the
    /// level events, starts the anchor's load, and creates the scene object its load routines run on.
    void Init();

    /// True once the next level has been preloaded and waits to be created (DataManager's flag, which
    /// this class keeps).
    bool HasLevelToInstantiate() const;

    /// The asset key and the position in the active sequence of the level in play; empty and -1 before
    /// the first level.
    const std::string& CurrentLevelKey() const { return currentLevelKey_; }
    int32_t CurrentLevelPosition() const { return currentLevelPosition_; }

private:
    void StartLoadLevelNow();
    void StartPreloadLevel();
    engine::Routine LoadLevelNow();
    engine::Routine PreloadLevel();
    void InstantiateLevel();
    /// Starts the load of the level at the current position into nextLevelLoadHandle; false (with an error
    /// line) when the sequence has no level.
    bool LoadChosenLevel();
    const engine::AssetReference* ChooseLevel() const;
    void ReleaseCurrentLevelAsset();
    void ReleaseNextLevelAsset();
    void OnLevelWon();
    void OnLevelFinished();
    /// A load of the level at the position failed: retry, or give the position up and go to the next one.
    void OnLoadFailed();

    engine::Component* runner_ = nullptr;
    /// The position nextLevelLoadHandle was started for.
    int32_t nextLevelPosition_ = -1;
    std::string currentLevelKey_;
    int32_t currentLevelPosition_ = -1;
    /// Failed loads of the position in a row, and positions given up in a row.
    int failedLoads_ = 0;
    int32_t skippedPositions_ = 0;
    engine::LoadHandle anchorLoadHandle_;
};
