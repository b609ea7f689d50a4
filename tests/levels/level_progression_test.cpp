// The whole game on the real content, progressing through a remote sequence by raising the level events a
// won level and the next button raise: the position and the shown number advance in the store at once,
// the next level is preloaded, and a lap end reshuffles the saved sequence.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/built_in_levels.h"
#include "common/game_under_test.h"
#include "levels/level_flow_support.h"
#include "levels/level_test_support.h"

namespace {

// Plays the game on a remote sequence and reads the outcome from the preferences as well as from
// the LevelManager. GameRun builds the game unbooted, so that a test can write what an earlier run
// would have saved; Boot then runs until the first level exists. A win takes three steps:
// OnLevelWon stores the new position and starts the preload, frames run until the preload is
// ready, and FinishLevel creates the level. Positions count from zero, while the numbers in a
// sequence string count from one.
struct GameRun {
    GameUnderTest t;
    Game& game = t.game();

    /// The game with `remote` as the remote sequence, not yet booted: the test may set the store first.
    explicit GameRun(const std::string& remote) : t({.sdk = Remote(remote), .boot = false}) {}

    void Boot() {
        t.Boot();
        // The SDK takes two frames to initialise and the level has to load after that, so the
        // level is waited for, with 60 as the limit. A test can assert currentLevel afterwards to
        // stop early if none came.
        t.RunUntil([&] { return game.Levels().currentLevel.Get() != nullptr; }, 60);
    }

    /// What a won level and the next button raise, with the frames between them.
    void WinAndGoOn() {
        LevelEvents& events = t.Level();
        events.OnLevelWon.Raise();
        // FinishLevel creates the level at once only from a finished preload; raised sooner, it
        // would release the preload and load the same level again.
        t.RunUntil([&] { return game.Levels().HasLevelToInstantiate(); }, 60);
        events.FinishLevel();
        t.RunFrames(2);
    }

    // A missing key reads as -1, which no test here expects, so a value that was never stored
    // cannot pass for a stored one.
    int32_t Stored(const char* key) { return t.prefs.GetInt(key, -1); }

    // Static because it supplies the argument for t while the GameRun is still under construction.
    static engine::SdkStandInConfig Remote(const std::string& remote) {
        engine::SdkStandInConfig c;
        c.initFrames = 2;
        c.remoteConfig.gameplay_sequence = remote;
        return c;
    }
};

TEST(LevelProgression, ThreeWinsThroughASixLevelRemoteSequence) {
    GameRun run("3 1 2 2 3 1");
    run.Boot();
    LevelManager& levels = run.game.Levels();
    ASSERT_TRUE(levels.currentLevel);
    EXPECT_EQ(levels.CurrentLevelKey(), BuiltInLevel(3));

    // Entry win is the level reached after that win. The second and third wins both lead to level
    // 2, so the key alone could not show the last step; the position is checked beside it.
    const std::vector<std::string> expected = {BuiltInLevel(1), BuiltInLevel(2), BuiltInLevel(2)};
    for (int win = 0; win < 3; ++win) {
        run.game.Events().levelEvents->OnLevelWon.Raise();
        EXPECT_EQ(run.Stored("Level"), win + 1) << "stored at once";
        EXPECT_EQ(run.Stored("LevelShow"), win + 2);
        EXPECT_FALSE(levels.HasLevelToInstantiate());
        run.t.RunUntil([&] { return levels.HasLevelToInstantiate(); }, 60);
        ASSERT_TRUE(levels.HasLevelToInstantiate()) << "the next level is preloaded";
        run.game.Events().levelEvents->FinishLevel();
        EXPECT_EQ(levels.CurrentLevelKey(), expected[win]) << "created from the preload at once";
        EXPECT_EQ(levels.CurrentLevelPosition(), win + 1);
        run.t.RunFrames(2);
    }
    EXPECT_EQ(run.Stored("Level"), 3);
    EXPECT_EQ(run.Stored("LevelShow"), 4);
    EXPECT_EQ(run.t.prefs.GetString("SavedSequence", "?"), "3 1 2 2 3 1");
    EXPECT_EQ(run.Stored("SavedLength"), 6);
    EXPECT_THAT(run.t.log.Lines(), testing::IsEmpty());
}

TEST(LevelProgression, ALapEndReshufflesTheRemoteSequenceAndRestartsAfterTheLeadingLevels) {
    std::string remote;
    for (int i = 0; i < 200; ++i) {
        // Gives 1 2 3 1 2 3 and so on. With 200 entries the last is at position 199, where the
        // saved player stands, so a single win ends the lap.
        if (i > 0) remote += ' ';
        remote += std::to_string(i % 3 + 1);
    }
    GameRun run(remote);
    {
        // The run before this one: the same remote sequence, the player at its last level.
        run.t.prefs.SetString("SavedSequence", remote);
        run.t.prefs.SetInt("SavedLength", 200);
        run.t.prefs.SetInt("Level", 199);
        run.t.prefs.SetInt("LevelShow", 200);
    }
    run.Boot();
    run.WinAndGoOn();

    EXPECT_EQ(run.Stored("Lap"), 1);
    EXPECT_EQ(run.Stored("Level"), 21);
    EXPECT_EQ(run.Stored("LevelShow"), 201);
    EXPECT_EQ(run.Stored("SavedLength"), 200);
    const std::string saved = run.t.prefs.GetString("SavedSequence", "");
    const std::vector<int32_t> before = Tools::ConvertNumberStringToIntList(remote, run.t.log);
    // The new order is read back from the saved string, and its entry 21 names the level expected
    // in play. The size is asserted first, because the comparison and the index would read past
    // the end of a shorter list.
    const std::vector<int32_t> after = Tools::ConvertNumberStringToIntList(saved, run.t.log);
    ASSERT_EQ(after.size(), 200u);
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + 20, before.begin())) << "positions 0-19 in place";
    EXPECT_NE(saved, remote) << "reshuffled";
    EXPECT_EQ(run.game.Levels().CurrentLevelPosition(), 21);
    EXPECT_EQ(run.game.Levels().CurrentLevelKey(), BuiltInLevel(after[21]))
        << "the level at position 21 of the new order";
}

TEST(LevelProgression, ASavedSequenceThatDisagreesWithItsLengthIsHealedAndThePlayerPlaysOn) {
    const std::string remote = CountingString(200);
    struct Case {
        const char* what;
        std::function<void(engine::Preferences&)> saved;
    };
    const Case cases[] = {
        {"three levels for a length of 200",
         [](engine::Preferences& p) { p.SetString("SavedSequence", "5 6 7"); }},
        {"none", [](engine::Preferences& p) { p.SetString("SavedSequence", ""); }},
        {"an integer", [](engine::Preferences& p) { p.SetInt("SavedSequence", 5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRun run(remote);
        // Only the sequence differs between the cases; the length of 200 and position 57 are
        // common to them. All of it has to be in the store before Boot.
        c.saved(run.t.prefs);
        run.t.prefs.SetInt("SavedLength", 200);
        run.t.prefs.SetInt("Level", 57);
        run.t.prefs.SetInt("LevelShow", 58);
        run.Boot();
        ASSERT_TRUE(run.game.Levels().currentLevel) << "a level to play";
        // The position survives the healing, although "5 6 7" has no entry 57: the remote string
        // takes the place of the bad value, and the position still fits its 200 entries.
        EXPECT_EQ(run.game.Levels().CurrentLevelPosition(), 57);
        EXPECT_EQ(run.t.prefs.GetString("SavedSequence", "?"), remote) << "saved whole";
        for (int win = 1; win <= 3; ++win) {
            run.WinAndGoOn();
            EXPECT_EQ(run.game.Levels().CurrentLevelPosition(), 57 + win) << "the next button came";
        }
        EXPECT_EQ(run.Stored("LevelShow"), 61);
        EXPECT_THAT(run.t.log.Lines(), testing::IsEmpty());
    }
}

}  // namespace
