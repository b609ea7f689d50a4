// ConfigManager: which level sequence start-up chooses and how the position follows a remote sequence that
// grew or shrank; the remote switches; the localization style.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/level_flow_support.h"

namespace {

using testing::ElementsAreArray;

/// The stored progress before and after start-up.
struct Progress {
    // The position counts from zero, the show number from one and across laps: position 57 after 2
    // laps of 200 levels gives 2 * 200 + 57 + 1 = 458. The two are stored separately, and in each
    // case below start-up may move the position but leaves the show number alone.
    int32_t level = 0;
    int32_t show = 1;
    int32_t lap = 0;
    // Length 0 with an empty text means that the store keeps no remote sequence.
    int32_t savedLength = 0;
    std::string savedSequence;
};

// Must run before Init, which decides from these stored values whether the position moves.
void Store(DataManager& d, const Progress& p) {
    d.SetLevelIndex(p.level);
    d.SetLevelShowNumber(p.show);
    d.SetLap(p.lap);
    d.SetSavedLevelSequenceLength(p.savedLength);
    d.SetSavedLevelSequence(p.savedSequence);
}

struct SequenceCase {
    // Becomes part of the GoogleTest name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // nullopt gives the run no remote sequence; a blank text is a value that was received but must
    // be treated the same way.
    std::optional<std::string> remote;
    Progress before;
    Progress after;
    int32_t levelsCount;
    /// The run plays the built-in levels although the store keeps a saved sequence.
    bool playsBuiltIn = false;
};

class SequenceChoice : public testing::TestWithParam<SequenceCase> {};

const std::string k200 = CountingString(200);
const std::string k210 =
    std::string("  ").append(CountingString(210)).append(" ");  // saved exactly as received
const std::string k150 = CountingString(150);
// Gives "200 199 ... 1", without a blank at the end. It has as many entries as k200 in another
// order, so only a comparison of the order can tell the two apart.
const std::string k200Reversed = [] {
    std::string s;
    for (int i = 200; i >= 1; --i) {
        s += std::to_string(i);
        if (i > 1) s += ' ';
    }
    return s;
}();

TEST_P(SequenceChoice, ChoosesTheSequenceAndMovesThePosition) {
    const SequenceCase& c = GetParam();
    // The 250 built-in levels differ from the remote lengths 150, 200 and 210, so the level count
    // alone shows which kind of sequence was chosen.
    LevelFlow f(250, c.remote);
    Store(f.data, c.before);
    f.config.Init();

    EXPECT_EQ(f.data.LevelsCount, c.levelsCount);
    EXPECT_EQ(static_cast<int32_t>(f.config.levelSequence.listOfLevels.size()), c.levelsCount);
    // Reads the store itself rather than the DataManager, to show that the new position was
    // written. The fallback -99 is no case's position, so a missing key cannot pass for one.
    EXPECT_EQ(f.store.prefs.GetInt("Level", -99), c.after.level) << "the stored position";
    EXPECT_EQ(f.data.LevelShowNumber(), c.after.show);
    EXPECT_EQ(f.data.Lap(), c.after.lap);
    EXPECT_EQ(f.data.SavedLevelSequenceLength(), c.after.savedLength);
    EXPECT_EQ(f.data.SavedLevelSequence(), c.after.savedSequence);

    // The active sequence is the saved one when a remote sequence is in use, the built-in one otherwise.
    LevelSequence expected = f.builtIn;
    // A saved text alone does not prove that it is played: in the "x y" case the store keeps k200
    // while the built-in levels run, hence the second condition.
    if (!c.after.savedSequence.empty() && !c.playsBuiltIn) {
        expected.listOfLevels.clear();
        // The saved numbers count from one and the level keys from zero, so "1" becomes
        // LevelKey(0).
        for (const int32_t n : Tools::ConvertNumberStringToIntList(c.after.savedSequence, f.t.log))
            expected.listOfLevels.push_back({LevelKey(n - 1)});
    }
    // Compares the order as well as the levels; the counts above would not notice k200 being
    // played in place of its reverse.
    EXPECT_THAT(f.config.levelSequence.listOfLevels, ElementsAreArray(expected.listOfLevels));
}

// Positions count from zero, so growth from 200 to 210 levels after laps leads to position 200,
// the first new level, and lap 0. When 200 shrink to 150, position 160 no longer exists and
// becomes 20 with the lap kept, while position 10 stays. With equal lengths the saved order wins
// over the remote one, provided that the saved text really gives that many levels.
INSTANTIATE_TEST_SUITE_P(
    ConfigManager, SequenceChoice,
    testing::Values(
        SequenceCase{"NoRemoteSequenceUsesTheBuiltInAndForgetsTheSavedOne",
                     std::nullopt,
                     {57, 300, 2, 200, k200},
                     {57, 300, 2, 0, ""},
                     250},
        SequenceCase{"BlankRemoteSequenceCountsAsNone", "   ", {57, 58, 0, 0, ""}, {57, 58, 0, 0, ""}, 250},
        SequenceCase{
            "FirstRemoteRunAfterLapsStartsAtZero", k200, {120, 400, 1, 0, ""}, {0, 400, 0, 200, k200}, 200},
        SequenceCase{"FirstRemoteRunInTheFirstLapKeepsThePosition",
                     k200,
                     {57, 58, 0, 0, ""},
                     {57, 58, 0, 200, k200},
                     200},
        SequenceCase{"GrowthAfterLapsGoesToTheFirstNewLevel",
                     k210,
                     {57, 458, 2, 200, k200},
                     {200, 458, 0, 210, k210},
                     210},
        SequenceCase{
            "GrowthInTheFirstLapKeepsThePosition", k210, {57, 58, 0, 200, k200}, {57, 58, 0, 210, k210}, 210},
        SequenceCase{"ShrinkingPutsAnExperiencedPlayerAfterTheLeadingLevels",
                     k150,
                     {160, 361, 1, 200, k200},
                     {20, 361, 1, 150, k150},
                     150},
        SequenceCase{
            "ShrinkingLeavesANewPlayerWhereHeIs", k150, {10, 11, 0, 200, k200}, {10, 11, 0, 150, k150}, 150},
        SequenceCase{"EqualLengthsKeepTheSavedOrder",
                     k200,
                     {5, 6, 0, 200, k200Reversed},
                     {5, 6, 0, 200, k200Reversed},
                     200},
        // A broken push would otherwise count as a shorter sequence: saved with length 0, the player moved
        // to position 20, and with the next good push every player sent back to position 0 and lap 0.
        SequenceCase{"ARemoteSequenceOfWhichNoEntryParsesPlaysTheBuiltInAndKeepsTheStore",
                     "x y",
                     {57, 300, 2, 200, k200},
                     {57, 300, 2, 200, k200},
                     250,
                     true},
        // The saved text must give SavedLength levels, or positions past its end have none.
        SequenceCase{"ASavedSequenceGivingFewerLevelsThanItsLengthIsReplacedByTheRemoteOne",
                     k200Reversed,
                     {57, 58, 1, 200, "5 6 7"},
                     {57, 58, 1, 200, k200Reversed},
                     200},
        SequenceCase{"AnEmptySavedSequenceWithALengthIsReplacedByTheRemoteOne",
                     k200,
                     {57, 58, 0, 200, ""},
                     {57, 58, 0, 200, k200},
                     200}),
    [](const testing::TestParamInfo<SequenceCase>& p) { return std::string(p.param.name); });

// One number feeds three settings that read it differently. For 7 the shop falls back to none, the
// music track stays 7 and the pencil is on; -1 also turns the pencil on, since only 0 turns it
// off.
TEST(ConfigManager, RemoteSwitches) {
    for (const auto& [mode, expected] : std::vector<std::pair<int32_t, StoreMode>>{{0, StoreMode::none},
                                                                                   {1, StoreMode::hints},
                                                                                   {2, StoreMode::coins1},
                                                                                   {3, StoreMode::coins2},
                                                                                   {7, StoreMode::none},
                                                                                   {-1, StoreMode::none}}) {
        engine::SdkStandInConfig c;
        c.initFrames = 0;
        c.remoteConfig.shop_mode = mode;
        c.remoteConfig.music_track = mode;
        c.remoteConfig.pencil_state = mode;
        LevelFlow f(1, std::nullopt);
        engine::SdkStandIn sdk(f.t.world.Time(), c);
        sdk.Initialize({});
        ConfigManager config({.sdk = sdk,
                              .dataManager = f.data,
                              .system = f.system,
                              .errorLog = f.t.log,
                              .random = f.random,
                              .builtInLevelSequence = f.builtIn,
                              .pencilConfigs = {},
                              .localizationStyles = {}});
        EXPECT_EQ(config.GetShopMode(), expected) << mode;
        EXPECT_EQ(config.MusicTrack(), mode);
        EXPECT_EQ(config.IsPencilEnabledRemoteConfig(), mode != 0);
    }
}

TEST(ConfigManager, LocalizationStyleFollowsTheSystemLanguage) {
    using engine::SystemLanguage;
    // All three Chinese variants share style 8. The index -1 marks a language without a style of
    // its own, such as Dutch, which must get the default.
    for (const auto& [language, index] :
         std::vector<std::pair<SystemLanguage, int>>{{SystemLanguage::English, 0},
                                                     {SystemLanguage::Russian, 1},
                                                     {SystemLanguage::German, 2},
                                                     {SystemLanguage::French, 3},
                                                     {SystemLanguage::Spanish, 4},
                                                     {SystemLanguage::Italian, 5},
                                                     {SystemLanguage::Portuguese, 6},
                                                     {SystemLanguage::Japanese, 7},
                                                     {SystemLanguage::Chinese, 8},
                                                     {SystemLanguage::ChineseSimplified, 8},
                                                     {SystemLanguage::ChineseTraditional, 8},
                                                     {SystemLanguage::Korean, 9},
                                                     {SystemLanguage::Dutch, -1},
                                                     {SystemLanguage::Unknown, -1}}) {
        // The language is fixed when the flow is built, so each row needs a new one.
        LevelFlow f(1, std::nullopt, 7, language);
        f.config.SetLocalizationStyle();
        const LocalizationStyleConfig* expected =
            index < 0 ? &f.config.defaultLocalizationStyleConfig : &f.config.localizationStyleConfig[index];
        // Compares addresses, not contents: the data manager must refer to the very entry held by
        // the config manager, so two styles with equal contents could not be confused.
        EXPECT_EQ(&f.data.LocalizationConfig(), expected) << engine::SystemLanguageName(language);
    }
}

}  // namespace
