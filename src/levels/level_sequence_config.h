// Level sequences written as number strings (the remote one and the saved one), the conversion to and
// from a sequence, and the shuffle after a lap.
//
// Each number picks a level of the built-in sequence by its 1-based position. The working list holds the
// 0-based positions left by the last parse (or shuffle); the scratch sequence holds the levels the last
// getter built. Both are overwritten by the next operation: copy what you keep.
//
// One instance, owned by ConfigManager, stands for the whole run (no static state: tests make their own).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "levels/level_sequence.h"

class DataManager;
namespace engine {
class ErrorLog;
class Random;
}  // namespace engine

class LevelSequenceConfig {
public:
    /// Unparsable number-string entries go to `errorLog`; the lap shuffle draws from `random` (the engine's
    /// shared source, so a seed repeats it).
    LevelSequenceConfig(engine::ErrorLog& log, engine::Random& source) : errorLog(log), random(source) {}
    LevelSequenceConfig(const LevelSequenceConfig&) = delete;
    LevelSequenceConfig& operator=(const LevelSequenceConfig&) = delete;

    engine::ErrorLog& errorLog;
    engine::Random& random;

    /// Stores the three values and gives the scratch sequence a new empty list. `currentLevelSequenceString`
    /// is the remote configuration's sequence; nothing when it has none.
    void Init(const LevelSequence& builtInSequence,
              std::optional<std::string> currentLevelSequenceStringConfig, DataManager& dataManager);

    /// The remote string is present and not blank.
    bool IsRemoteStringConfigExist() const;
    /// The saved string (DataManager::SavedLevelSequence) is not blank.
    bool IsSavedLevelSequenceStringExist() const;

    /// Parses the remote string into the working list; returns the matching levels (the scratch sequence).
    const LevelSequence& GetLevelSequenceFromRemoteConfigs();
    /// The number of levels GetLevelSequenceFromRemoteConfigs() gives.
    int32_t GetLevelsCountFromRemoteConfig();
    /// Parses the saved string into the working list; returns the matching levels (the scratch sequence).
    const LevelSequence& GetSavedLevelSequence();
    /// The built-in levels in order (the scratch sequence); the working list is left alone.
    const LevelSequence& GetLevelSequenceFromBuiltIn();

    /// Shuffles the working list and saves it as DataManager::SavedLevelSequence. Positions before
    /// `skipStartLevelsNumAfterLap` stay in place; the last `skipFinishLevelsNumAfterLap` positions are
    /// shuffled among themselves and the positions between them among themselves. On a list shorter than
    /// `skipFinishLevelsNumAfterLap` the end pass covers the whole list.
    void ShuffleLevelIndexes(int32_t skipStartLevelsNumAfterLap, int32_t skipFinishLevelsNumAfterLap);

    /// The working list: 0-based positions in the built-in sequence, as the last parse or shuffle left it.
    const std::vector<int32_t>& CurrentLevelIndexes() const { return currentLevelIndexesList; }

    /// The position picked for a number outside the built-in sequence of `builtInLength` levels: 100
    /// before its end, or its first level when it holds fewer than 100. Nothing for an empty sequence.
    static std::optional<int32_t> SubstitutePosition(int32_t builtInLength);

private:
    const LevelSequence& GetLevelSequenceWithIndexList(const std::vector<int32_t>& indexes);
    const std::vector<int32_t>& ConvertNumberStringToIndexList(const std::string& stringNums);
    std::string ConvertIndexListToNumberString() const;
    void ShuffleMiddleOfList(int32_t skipStart, int32_t skipFinish);
    void ShuffleEndOfList(int32_t skipStart, int32_t skipFinish);
    int32_t GetRandomNum(int32_t min, int32_t max);

    LevelSequence levelSequenceTemp;
    std::vector<int32_t> currentLevelIndexesList;
    const LevelSequence* _builtInSequence = nullptr;
    std::optional<std::string> _currentRemoteLevelSequenceString;
    DataManager* _dataManager = nullptr;
};
