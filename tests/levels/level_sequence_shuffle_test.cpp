// The lap shuffle: which ranges of the saved sequence are reordered, that each is a uniform permutation of
// itself, and that it draws from the engine's shared random source.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "engine/system/seeded_random.h"
#include "levels/level_flow_support.h"

namespace {

struct Range {
    int first;
    int last;  // inclusive
};

struct ShuffleCase {
    int count;
    std::vector<Range> fixed;     // positions that never move
    std::vector<Range> shuffled;  // ranges shuffled among themselves
};

/// Shuffles the sequence 1..count `trials` times from the unshuffled order; returns every result's
/// working list.
std::vector<std::vector<int32_t>> Shuffles(int count, int trials, uint64_t seed) {
    LevelFlow f(count, std::nullopt, seed);
    LevelSequenceConfig& codec = f.config.levelSequenceConfig;
    codec.Init(f.builtIn, std::nullopt, f.data);
    std::vector<std::vector<int32_t>> results;
    for (int i = 0; i < trials; ++i) {
        f.data.SetSavedLevelSequence(CountingString(count));
        codec.GetSavedLevelSequence();
        codec.ShuffleLevelIndexes(f.config.skipStartLevelsNumAfterLap, f.config.skipFinishLevelsNumAfterLap);
        results.push_back(codec.CurrentLevelIndexes());
        // What was saved is what the working list holds.
        std::vector<int32_t> saved =
            Tools::ConvertNumberStringToIntList(f.data.SavedLevelSequence(), f.t.log);
        for (int32_t& n : saved) --n;
        EXPECT_EQ(saved, results.back());
    }
    return results;
}

class LapShuffle : public testing::TestWithParam<ShuffleCase> {};

TEST_P(LapShuffle, EachRangeIsAUniformPermutationOfItself) {
    const ShuffleCase& c = GetParam();
    constexpr int kTrials = 3000;
    const auto results = Shuffles(c.count, kTrials, 11);
    // seen[p][v]: how often position p held the entry v.
    std::vector<std::vector<int>> seen(c.count, std::vector<int>(c.count, 0));
    for (const auto& r : results) {
        ASSERT_EQ(static_cast<int>(r.size()), c.count);
        for (int p = 0; p < c.count; ++p) ++seen[p][r[p]];
    }
    for (const Range& range : c.fixed) {
        for (int p = range.first; p <= range.last; ++p) EXPECT_EQ(seen[p][p], kTrials) << "position " << p;
    }
    for (const Range& range : c.shuffled) {
        const int size = range.last - range.first + 1;
        const double expected = static_cast<double>(kTrials) / size;
        double chiSquare = 0;
        for (int p = range.first; p <= range.last; ++p) {
            int inside = 0;
            for (int v = range.first; v <= range.last; ++v) {
                inside += seen[p][v];
                EXPECT_GT(seen[p][v], 0) << "entry " << v << " never reached position " << p;
                chiSquare += (seen[p][v] - expected) * (seen[p][v] - expected) / expected;
            }
            EXPECT_EQ(inside, kTrials) << "position " << p << " only ever holds entries of its range";
        }
        // Uniform: the position-by-entry counts fit equal chances (chi-square within six deviations of
        // its mean, (size - 1)^2 degrees of freedom).
        const double freedom = (size - 1.0) * (size - 1.0);
        EXPECT_NEAR(chiSquare, freedom, 6 * std::sqrt(2 * freedom) + 1)
            << "range " << range.first << "-" << range.last;
    }
}

INSTANTIATE_TEST_SUITE_P(SkipStart20SkipFinish60, LapShuffle,
                         testing::Values(ShuffleCase{200, {{0, 19}}, {{20, 139}, {140, 199}}},
                                         ShuffleCase{80, {{0, 19}}, {{20, 79}}},
                                         ShuffleCase{70, {{0, 9}}, {{10, 69}}},
                                         // Shorter than skipFinish: the end pass is clamped to the list.
                                         ShuffleCase{50, {}, {{0, 49}}}, ShuffleCase{2, {}, {{0, 1}}}),
                         [](const testing::TestParamInfo<ShuffleCase>& p) {
                             return std::to_string(p.param.count) + "Entries";
                         });

TEST(LapShuffle, ASeedRepeatsTheShuffleAndAnotherSeedChangesIt) {
    EXPECT_EQ(Shuffles(200, 3, 5), Shuffles(200, 3, 5));
    EXPECT_NE(Shuffles(200, 3, 5), Shuffles(200, 3, 6));
}

TEST(LapShuffle, AnEmptyOrSingleEntryListIsSavedAsItIs) {
    EXPECT_EQ(Shuffles(1, 1, 1), std::vector<std::vector<int32_t>>{{0}});
    LevelFlow f(0, std::nullopt);
    LevelSequenceConfig& codec = f.config.levelSequenceConfig;
    codec.Init(f.builtIn, std::nullopt, f.data);
    f.data.SetSavedLevelSequence("  ");
    codec.GetSavedLevelSequence();
    codec.ShuffleLevelIndexes(20, 60);
    EXPECT_EQ(f.data.SavedLevelSequence(), "");
}

}  // namespace
