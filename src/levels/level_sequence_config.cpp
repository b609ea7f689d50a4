/*
 * Turns number strings into level lists and writes a shuffled list back as a string. A string is
 * parsed into 0-based positions, the working list, and each position is looked up in the built-in
 * sequence to fill the scratch sequence that the getters return by reference. Init has to come
 * first, because the lookups follow the pointers it stores. The shuffle reorders whatever the last
 * parse left, so the wanted string must be parsed before it.
 */
#include "levels/level_sequence_config.h"

#include <algorithm>
#include <utility>

#include "core/data_manager.h"
#include "levels/tools.h"
#include "platform/system.h"

namespace {
constexpr int32_t kSubstituteDistanceFromEnd = 100;
}  // namespace

void LevelSequenceConfig::Init(const LevelSequence& builtInSequence,
                               std::optional<std::string> currentLevelSequenceStringConfig,
                               DataManager& dataManager) {
    // Only the addresses are kept, here and for dataManager, so both objects must outlive the use
    // of this one.
    _builtInSequence = &builtInSequence;
    _currentRemoteLevelSequenceString = std::move(currentLevelSequenceStringConfig);
    _dataManager = &dataManager;
    levelSequenceTemp.listOfLevels.clear();
}

bool LevelSequenceConfig::IsRemoteStringConfigExist() const {
    return _currentRemoteLevelSequenceString && Tools::HasNonBlank(*_currentRemoteLevelSequenceString);
}

bool LevelSequenceConfig::IsSavedLevelSequenceStringExist() const {
    return Tools::HasNonBlank(_dataManager->SavedLevelSequence());
}

const LevelSequence& LevelSequenceConfig::GetLevelSequenceFromRemoteConfigs() {
    return GetLevelSequenceWithIndexList(
        ConvertNumberStringToIndexList(_currentRemoteLevelSequenceString.value_or("")));
}

int32_t LevelSequenceConfig::GetLevelsCountFromRemoteConfig() {
    // Counting runs the full parse, so it replaces the working list and the scratch sequence;
    // out-of-range numbers count through their substitute, unparsable entries not at all.
    return static_cast<int32_t>(GetLevelSequenceFromRemoteConfigs().listOfLevels.size());
}

const LevelSequence& LevelSequenceConfig::GetSavedLevelSequence() {
    return GetLevelSequenceWithIndexList(ConvertNumberStringToIndexList(_dataManager->SavedLevelSequence()));
}

const LevelSequence& LevelSequenceConfig::GetLevelSequenceFromBuiltIn() {
    levelSequenceTemp.listOfLevels = _builtInSequence->listOfLevels;
    return levelSequenceTemp;
}

// A length of 250 gives position 150; a length of 60 gives -40, which is raised to 0.
std::optional<int32_t> LevelSequenceConfig::SubstitutePosition(int32_t builtInLength) {
    if (builtInLength <= 0) return std::nullopt;
    // Fewer than 100 levels would put the substitute before the first one: take the first instead.
    return std::max(builtInLength - kSubstituteDistanceFromEnd, 0);
}

const LevelSequence& LevelSequenceConfig::GetLevelSequenceWithIndexList(const std::vector<int32_t>& indexes) {
    const auto& builtIn = _builtInSequence->listOfLevels;
    const auto length = static_cast<int32_t>(builtIn.size());
    const std::optional<int32_t> substitute = SubstitutePosition(length);
    levelSequenceTemp.listOfLevels.clear();
    // The loop variable is a copy, so a substitute never reaches the working list. With 250
    // built-in levels, "3 300" is parsed to 2 and 299; the levels at 2 and 150 are picked, while a
    // later save still writes 300.
    for (int32_t i : indexes) {
        if (i < 0 || i >= length) {
            // An empty built-in sequence has nothing to pick: the entry gives no level.
            if (!substitute) continue;
            i = *substitute;
        }
        levelSequenceTemp.listOfLevels.push_back(builtIn[static_cast<size_t>(i)]);
    }
    return levelSequenceTemp;
}

const std::vector<int32_t>& LevelSequenceConfig::ConvertNumberStringToIndexList(
    const std::string& stringNums) {
    // The shift of -1 makes 1-based numbers 0-based; a written 0 becomes -1 and later takes the
    // substitute.
    Tools::ParseNumberString(stringNums, -1, currentLevelIndexesList, errorLog);
    return currentLevelIndexesList;
}

std::string LevelSequenceConfig::ConvertIndexListToNumberString() const {
    std::vector<int32_t> numbers;
    numbers.reserve(currentLevelIndexesList.size());
    // The parse subtracted one with wrap-around (the smallest number became the largest): add it back alike.
    for (int32_t i : currentLevelIndexesList) numbers.push_back(Tools::WrappingAdd(i, 1));
    return Tools::ConvertIntListToNumberString(numbers);
}

void LevelSequenceConfig::ShuffleLevelIndexes(int32_t skipStartLevelsNumAfterLap,
                                              int32_t skipFinishLevelsNumAfterLap) {
    // With 10 entries, a start skip of 2 and a finish skip of 3, the first pass permutes positions
    // 2 to 6 and the second 7 to 9.
    ShuffleMiddleOfList(skipStartLevelsNumAfterLap, skipFinishLevelsNumAfterLap);
    ShuffleEndOfList(skipStartLevelsNumAfterLap, skipFinishLevelsNumAfterLap);
    _dataManager->SetSavedLevelSequence(ConvertIndexListToNumberString());
}

// Both passes are descending Fisher-Yates shuffles of one range of the list.
void LevelSequenceConfig::ShuffleMiddleOfList(int32_t skipStart, int32_t skipFinish) {
    const auto count = static_cast<int32_t>(currentLevelIndexesList.size());
    const int32_t n = count - skipFinish;
    for (int32_t k = n; k > skipStart; --k) {
        const int32_t j = GetRandomNum(skipStart, k);
        std::swap(currentLevelIndexesList[static_cast<size_t>(j)],
                  currentLevelIndexesList[static_cast<size_t>(k - 1)]);
    }
}

void LevelSequenceConfig::ShuffleEndOfList(int32_t /*skipStart*/, int32_t skipFinish) {
    const auto count = static_cast<int32_t>(currentLevelIndexesList.size());
    // A list shorter than skipFinish would start the range before position 0: the pass covers the list.
    const int32_t m = std::max(count - skipFinish, 0);
    for (int32_t k = count; k > m; --k) {
        const int32_t j = GetRandomNum(m, k);
        std::swap(currentLevelIndexesList[static_cast<size_t>(j)],
                  currentLevelIndexesList[static_cast<size_t>(k - 1)]);
    }
}

// The passes rely on max being excluded: with k equal to the list's size, drawing k itself would
// index past the end.
int32_t LevelSequenceConfig::GetRandomNum(int32_t min, int32_t max) {
    return random.Range(min, max);
}
