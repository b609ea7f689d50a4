// Number strings: the level-sequence codec (parse, build, write back) and the plain number reader.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "levels/level_flow_support.h"
#include "levels/tools.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

struct CodecCase {
    const char* name;
    int builtInCount;
    std::string text;
    std::vector<int32_t> indexes;  // the working list
    std::vector<int> positions;    // the built-in positions of the levels the sequence picks
    std::vector<std::string> log;  // error lines
    std::string written;           // the write-back of the working list
};

class Codec : public testing::TestWithParam<CodecCase> {};

TEST_P(Codec, ParsesBuildsAndWritesBack) {
    const CodecCase& c = GetParam();
    LevelFlow f(c.builtInCount, std::nullopt);
    f.config.levelSequenceConfig.Init(f.builtIn, std::nullopt, f.data);
    f.data.SetSavedLevelSequence(c.text);

    const LevelSequence levels = f.config.levelSequenceConfig.GetSavedLevelSequence();
    EXPECT_THAT(f.config.levelSequenceConfig.CurrentLevelIndexes(), ElementsAreArray(c.indexes));
    std::vector<engine::AssetReference> expected;
    for (int p : c.positions) expected.push_back({LevelKey(p)});
    EXPECT_THAT(levels.listOfLevels, ElementsAreArray(expected));
    EXPECT_THAT(f.t.log.Lines(), ElementsAreArray(c.log));

    // Skip bounds that leave every entry in place make the shuffle a plain write-back.
    f.config.levelSequenceConfig.ShuffleLevelIndexes(INT_MAX, 0);
    EXPECT_EQ(f.data.SavedLevelSequence(), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    NumberStrings, Codec,
    testing::Values(
        CodecCase{"SpacesAnywhere", 4, "  4  2  ", {3, 1}, {3, 1}, {}, "4 2"},
        CodecCase{"BadEntrySkipped", 4, "1 x 3", {0, 2}, {0, 2}, {"CAN NOT PARSE x"}, "1 3"},
        CodecCase{"Empty", 4, "", {}, {}, {}, ""}, CodecCase{"SpacesOnly", 4, "     ", {}, {}, {}, ""},
        CodecCase{"TabsAndLineBreaksAtEntryEnds", 4, "\t4\n 2\r\n \v3\f", {3, 1, 2}, {3, 1, 2}, {}, "4 2 3"},
        CodecCase{"OnlyTheSpaceSeparates", 4, "4\t2 1", {0}, {0}, {"CAN NOT PARSE 4\\t2"}, "1"},
        CodecCase{
            "LineBreakInsideAnEntryIsLoggedOnOneLine", 4, "1\nx 2", {1}, {1}, {"CAN NOT PARSE 1\\nx"}, "2"},
        CodecCase{"Signs", 4, "+3 -0 +1", {2, -1, 0}, {2, 0, 0}, {}, "3 0 1"},
        CodecCase{"NotDecimalIntegers",
                  4,
                  "1.5 1e3 0x2 + - 2- ++2 \xd9\xa1 2",
                  {1},
                  {1},
                  {"CAN NOT PARSE 1.5", "CAN NOT PARSE 1e3", "CAN NOT PARSE 0x2", "CAN NOT PARSE +",
                   "CAN NOT PARSE -", "CAN NOT PARSE 2-", "CAN NOT PARSE ++2", "CAN NOT PARSE \xd9\xa1"},
                  "2"},
        CodecCase{"OutOfThirtyTwoBits",
                  4,
                  "2147483648 -2147483649 99999999999 2147483647",
                  {2147483646},
                  {0},
                  {"CAN NOT PARSE 2147483648", "CAN NOT PARSE -2147483649", "CAN NOT PARSE 99999999999"},
                  "2147483647"},
        // The smallest 32-bit number is a number like any other outside the sequence: one below it wraps
        // to the largest, which picks the substitute level and writes back as the number read.
        CodecCase{"SmallestIntegerIsOutsideTheSequence",
                  150,
                  "-2147483648 1",
                  {INT_MAX, 0},
                  {50, 0},
                  {},
                  "-2147483648 1"},
        CodecCase{"ZeroPicksOneHundredBeforeTheEnd", 150, "0", {-1}, {50}, {}, "0"},
        CodecCase{"OutsideTheSequencePicksOneHundredBeforeTheEnd",
                  150,
                  "151 -7 150",
                  {150, -8, 149},
                  {50, 50, 149},
                  {},
                  "151 -7 150"},
        // Fewer than 100 built-in levels: the substitute would lie before the first level; the first is
        // taken.
        CodecCase{
            "ShortBuiltInSubstitutesTheFirstLevel", 3, "0 999 2", {-1, 998, 1}, {0, 0, 1}, {}, "0 999 2"},
        // No built-in level at all: nothing can be picked, the sequence is empty and the numbers stay.
        CodecCase{"EmptyBuiltInPicksNothing", 0, "1 2", {0, 1}, {}, {}, "1 2"}),
    [](const testing::TestParamInfo<CodecCase>& p) { return std::string(p.param.name); });

TEST(Tools, ConvertNumberStringToIntListReadsTheNumbersAsTheyStand) {
    engine::CapturingErrorLog log;
    EXPECT_THAT(Tools::ConvertNumberStringToIntList("0 1", log), ElementsAre(0, 1));
    EXPECT_THAT(Tools::ConvertNumberStringToIntList(" 0  1 3 3 ", log), ElementsAre(0, 1, 3, 3));
    EXPECT_THAT(Tools::ConvertNumberStringToIntList("-2147483648 2147483647", log),
                ElementsAre(INT_MIN, INT_MAX));
    EXPECT_THAT(Tools::ConvertNumberStringToIntList("", log), IsEmpty());
    EXPECT_THAT(log.Lines(), IsEmpty());
    EXPECT_THAT(Tools::ConvertNumberStringToIntList("0 one 1", log), ElementsAre(0, 1));
    EXPECT_THAT(log.Lines(), ElementsAre("CAN NOT PARSE one"));

    EXPECT_EQ(Tools::ConvertIntListToNumberString({0, 1, -3}), "0 1 -3");
    EXPECT_EQ(Tools::ConvertIntListToNumberString({}), "");
}

TEST(LevelSequenceConfig, RemoteAndSavedStringsExistOnlyWhenNotBlank) {
    LevelFlow f(4, std::nullopt);
    LevelSequenceConfig& codec = f.config.levelSequenceConfig;
    for (const auto& [remote, exists] : std::vector<std::pair<std::optional<std::string>, bool>>{
             {std::nullopt, false}, {"", false}, {" \t\r\n ", false}, {" 2 ", true}, {"x", true}}) {
        codec.Init(f.builtIn, remote, f.data);
        EXPECT_EQ(codec.IsRemoteStringConfigExist(), exists) << remote.value_or("(none)");
        f.data.SetSavedLevelSequence(remote.value_or(""));
        EXPECT_EQ(codec.IsSavedLevelSequenceStringExist(), exists) << remote.value_or("(none)");
    }
    codec.Init(f.builtIn, "3 x 1", f.data);
    EXPECT_EQ(codec.GetLevelsCountFromRemoteConfig(), 2);
    EXPECT_THAT(codec.GetLevelSequenceFromBuiltIn().listOfLevels, ElementsAreArray(f.builtIn.listOfLevels));
    EXPECT_THAT(codec.CurrentLevelIndexes(), ElementsAre(2, 0))
        << "the built-in getter leaves the working list";
}

}  // namespace
