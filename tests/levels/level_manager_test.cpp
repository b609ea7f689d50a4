// LevelManager: the first level at the saved position, a win's advance and preload, the end of a lap,
// leaving a level, loads that overlap, loads that fail, and a sequence without levels.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "levels/level_flow_support.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// Drives a LevelManager through level events and compares what it leaves in the store, the scene,
// the event journal and the loader's list of started loads. A starting position other than the
// first is set before LoadLevelNow is raised, because the first load takes its key from the
// position held at that moment. OnLevelWon advances the position and starts the preload;
// FinishLevel creates the preloaded level or, if it is not ready, loads that level again. Loads
// complete only as frames run, so a check made straight after an event still sees the load
// pending.
TEST(LevelManager, StartUpLoadsAndCreatesTheLevelAtTheSavedPosition) {
    LevelFlow f(5, std::nullopt);
    f.data.SetLevelIndex(7);  // wraps into the sequence: position 2
    f.StartAndPlay();

    // The anchor is loaded once, ahead of the levels and even for an empty sequence, so the load
    // counts in the tests below include it.
    EXPECT_THAT(f.assets.started, ElementsAre("levels/anchor.json", LevelKey(2)));
    EXPECT_EQ(f.assets.releases, 0) << "no handle was valid yet";
    EXPECT_THAT(f.journal.Names("LevelEvents."),
                ElementsAre("LevelEvents.LoadLevelNow", "LevelEvents.OnLevelInstantiated",
                            "LevelEvents.OnLevelStarted"));
    ASSERT_TRUE(f.levels.currentLevel);
    EXPECT_EQ(f.levels.currentLevel->Name(), LevelKey(2));
    EXPECT_EQ(f.data.currentLevelData.Get(), f.levels.currentLevel->GetComponent<LevelData>());
    EXPECT_EQ(f.levels.CurrentLevelKey(), LevelKey(2));
    EXPECT_EQ(f.levels.CurrentLevelPosition(), 2);
    EXPECT_TRUE(f.data.IsActivePlaying);
    EXPECT_FALSE(f.levels.HasLevelToInstantiate());
    EXPECT_THAT(f.t.log.Lines(), IsEmpty());
}

TEST(LevelManager, AWinAdvancesPreloadsAndTheNextButtonCreatesThePreloadedLevel) {
    LevelFlow f(200, std::nullopt);
    f.data.SetLevelIndex(57);
    f.data.SetLevelShowNumber(58);
    f.StartAndPlay();

    f.events.levelEvents->OnLevelWon.Raise();
    // Read before another frame has run, so the write cannot have been left to a later step. The
    // shown number is a count of its own and moves from 58 to 59 beside the position.
    EXPECT_EQ(f.store.prefs.GetInt("Level", -1), 58) << "stored at once";
    EXPECT_EQ(f.store.prefs.GetInt("LevelShow", -1), 59);
    EXPECT_EQ(f.assets.started.back(), LevelKey(58));
    EXPECT_FALSE(f.levels.HasLevelToInstantiate()) << "still loading";
    f.t.RunFrames(2);
    EXPECT_TRUE(f.levels.HasLevelToInstantiate());
    EXPECT_EQ(f.levels.currentLevel->Name(), LevelKey(57)) << "the won level stays until it is left";

    f.events.levelEvents->FinishLevel();
    EXPECT_EQ(f.levels.currentLevel->Name(), LevelKey(58));
    EXPECT_FALSE(f.levels.HasLevelToInstantiate());
    // Three loads have started by now: the anchor, position 57 and position 58. Creating 58 from
    // its preload releases only the load of 57.
    EXPECT_EQ(f.assets.releases, 1) << "the finished level's load";
    EXPECT_EQ(f.assets.started.size(), 3u) << "no second load of the preloaded level";
    f.t.RunFrames(1);
    EXPECT_EQ(f.LevelsInScene(), 1) << "the finished level is destroyed at the end of the frame";
}

// One way to end a lap. With a remote sequence the order and the saved string must both change;
// with the built-in one both must stay as they were, which is what reshuffled selects.
struct LapCase {
    const char* name;
    std::optional<std::string> remote;
    bool reshuffled;
};

class LapEnd : public testing::TestWithParam<LapCase> {};

TEST_P(LapEnd, TheLastLevelEndsALapAndTheNextStartsAfterTheLeadingLevels) {
    const LapCase& c = GetParam();
    LevelFlow f(200, c.remote);
    f.data.SetLevelIndex(199);
    f.data.SetLevelShowNumber(500);
    f.data.SetLap(1);
    if (c.remote) {  // the same remote sequence as last run: the saved one stays in use
        f.data.SetSavedLevelSequence(*c.remote);
        f.data.SetSavedLevelSequenceLength(200);
    }
    f.StartAndPlay();
    // Both are copies, because the win may rewrite the saved string and the list in place; a
    // reference would compare the new order with itself.
    const std::string savedBefore = f.data.SavedLevelSequence();
    const std::vector<engine::AssetReference> orderBefore = f.config.levelSequence.listOfLevels;

    f.Win();
    EXPECT_EQ(f.data.Lap(), 2);
    EXPECT_EQ(f.store.prefs.GetInt("Level", -1), 21) << "set to 20, then advanced as after every win";
    EXPECT_EQ(f.data.LevelShowNumber(), 501);
    // Refers to the live list as it stands after the win. The preload must start after the
    // reshuffle: begun earlier, it would take the key at position 21 of the old order.
    const auto& order = f.config.levelSequence.listOfLevels;
    ASSERT_EQ(order.size(), 200u);
    EXPECT_TRUE(std::equal(order.begin(), order.begin() + 20, orderBefore.begin()))
        << "positions 0-19 in place";
    // Comparing with the flag makes the built-in case fail on an unwanted shuffle, just as the
    // remote case fails on a missing one. The 200 remote numbers all differ, so moving any entry
    // changes both the list and the string.
    EXPECT_EQ(order != orderBefore, c.reshuffled);
    EXPECT_EQ(f.data.SavedLevelSequence() != savedBefore, c.reshuffled);
    EXPECT_EQ(f.data.SavedLevelSequenceLength(), c.remote ? 200 : 0);
    EXPECT_EQ(f.assets.started.back(), order[21].key) << "preloaded from the new order";
    EXPECT_TRUE(f.levels.HasLevelToInstantiate());
}

INSTANTIATE_TEST_SUITE_P(LevelManager, LapEnd,
                         testing::Values(LapCase{"RemoteSequenceIsReshuffled", CountingString(200), true},
                                         LapCase{"BuiltInSequenceKeepsItsOrder", std::nullopt, false}),
                         [](const testing::TestParamInfo<LapCase>& p) { return std::string(p.param.name); });

TEST(LevelManager, LeavingALevelWhileThePreloadRunsLoadsTheSameLevelAgain) {
    LevelFlow f(10, std::nullopt);
    f.data.SetLevelIndex(3);
    f.StartAndPlay();
    f.assets.hold = true;
    f.events.levelEvents->OnLevelWon.Raise();
    // A copy of the handle, since the manager's own member is due to be replaced. Both share one
    // load state, so the release and the completion can still be seen through this copy.
    const engine::LoadHandle preload = f.levels.nextLevelLoadHandle;
    // Moves the clock on, so that the preload started in an earlier frame than the reload. Both
    // have the same key, so heldKeys could not hold one without the other; the start frame is what
    // separates them.
    f.t.RunFrames(1);

    f.assets.heldFromFrame = f.t.world.Time().FrameCount();  // the new load stays pending for a while
    f.events.levelEvents->FinishLevel();
    EXPECT_FALSE(preload.IsValid()) << "the unfinished preload is released";
    EXPECT_THAT(f.assets.started, ElementsAre("levels/anchor.json", LevelKey(3), LevelKey(4), LevelKey(4)));
    // From here the old preload can complete, but without a result, because the loader gives none
    // to a released load. The reload started at heldFromFrame and stays pending, so the scene has
    // no level in between.
    f.assets.hold = false;
    f.t.RunFrames(2);
    EXPECT_TRUE(preload.Completion().IsDone()) << "the released preload has completed";
    EXPECT_FALSE(f.levels.HasLevelToInstantiate()) << "a released preload offers nothing to the next button";
    EXPECT_EQ(f.LevelsInScene(), 0);

    f.assets.heldFromFrame = INT64_MAX;
    f.t.RunFrames(2);
    EXPECT_EQ(f.LevelsInScene(), 1);
    EXPECT_EQ(f.levels.currentLevel->Name(), LevelKey(4));
    EXPECT_EQ(f.Count("LevelEvents.OnLevelInstantiated"), 2u);
}

struct InFlightCase {
    const char* name;
    bool earlierCompletesFirst;
};

class TwoLoadsInFlight : public testing::TestWithParam<InFlightCase> {};

TEST_P(TwoLoadsInFlight, OnlyTheLaterLoadCreatesItsLevel) {
    LevelFlow f(10, std::nullopt);
    f.Start();
    f.events.levelEvents->LoadLevelNow.Raise();  // start-up, position 0
    f.data.SetLevelIndex(6);                     // a debug jump before that load has completed
    // Holding position 6 lets the load of position 0 finish alone. Its level must not appear,
    // since a later load has taken its place, so the scene stays empty until the hold is cleared.
    // Without the hold both finish in the same pump, and the one level is there after the first
    // three frames.
    if (GetParam().earlierCompletesFirst) f.assets.heldKeys = {LevelKey(6)};
    f.events.levelEvents->DebugFinishLevel();
    f.t.RunFrames(3);
    EXPECT_EQ(f.LevelsInScene(), GetParam().earlierCompletesFirst ? 0 : 1);
    f.assets.heldKeys.clear();
    f.t.RunFrames(3);

    EXPECT_EQ(f.LevelsInScene(), 1);
    EXPECT_EQ(f.Count("LevelEvents.OnLevelInstantiated"), 1u);
    ASSERT_TRUE(f.levels.currentLevel);
    EXPECT_EQ(f.levels.currentLevel->Name(), LevelKey(6));
    EXPECT_EQ(f.levels.CurrentLevelPosition(), 6);
    // The three are the anchor, position 0 and position 6.
    EXPECT_EQ(f.assets.started.size(), 3u) << "no load was started again";
}

INSTANTIATE_TEST_SUITE_P(LevelManager, TwoLoadsInFlight,
                         testing::Values(InFlightCase{"BothCompleteInOneFrame", false},
                                         InFlightCase{"TheEarlierCompletesFirst", true}),
                         [](const testing::TestParamInfo<InFlightCase>& p) {
                             return std::string(p.param.name);
                         });

TEST(LevelManager, ALevelThatFailsToLoadIsRetriedAFewTimesThenThePlayerMovesOn) {
    LevelFlow f(3, std::nullopt);
    f.data.SetLevelIndex(1);
    f.assets.failing = {LevelKey(1)};
    f.StartAndPlay();
    f.t.RunFrames(10);

    // Each attempt needs a later frame to complete, so three attempts at position 1 and one load
    // of position 2 fit in the twelve frames run.
    EXPECT_EQ(std::count(f.assets.started.begin(), f.assets.started.end(), LevelKey(1)),
              LevelManager::kLoadAttemptsPerLevel);
    EXPECT_EQ(f.t.log.Count("failed to load 3 times: going on with position 2"), 1u);
    ASSERT_TRUE(f.levels.currentLevel);
    EXPECT_EQ(f.levels.currentLevel->Name(), LevelKey(2));
    EXPECT_EQ(f.data.LevelIndex(), 2);
    EXPECT_EQ(f.data.LevelShowNumber(), 1) << "a level that was never played is not counted";
}

TEST(LevelManager, WhenNoLevelLoadsTheRetriesEnd) {
    LevelFlow f(3, std::nullopt);
    f.assets.failing = {LevelKey(0), LevelKey(1), LevelKey(2)};
    f.StartAndPlay();
    f.t.RunFrames(60);

    // Three positions with three attempts each make nine loads, and the anchor makes ten. The 60
    // frames leave room for many more, so the exact count shows that the retries have stopped.
    EXPECT_EQ(f.assets.started.size(), 1u + 3 * LevelManager::kLoadAttemptsPerLevel);
    EXPECT_EQ(f.t.log.Count("no level of the sequence could be loaded"), 1u);
    EXPECT_FALSE(f.levels.currentLevel);
    EXPECT_EQ(f.assets.PendingCount(), 0u);
}

TEST(LevelManager, AnEmptySequenceCreatesNoLevelAndSaysSoOnce) {
    LevelFlow f(0, std::nullopt);
    f.data.SetLevelIndex(4);
    f.StartAndPlay();
    f.t.RunFrames(10);

    EXPECT_EQ(f.data.LevelsCount, 0);
    // An index of 4 cannot be wrapped into zero levels, as that would take a remainder by zero; it
    // reads as 0 instead.
    EXPECT_EQ(f.data.LevelIndex(), 0);
    EXPECT_THAT(f.assets.started, ElementsAre("levels/anchor.json"));
    EXPECT_EQ(f.t.log.Count("the level sequence has no level to play: no level is created"), 1u);
    EXPECT_EQ(f.Count("LevelEvents.OnLevelInstantiated"), 0u);
    EXPECT_EQ(f.LevelsInScene(), 0);
}

TEST(LevelManager, ARunOnTheBuiltInLevelsBesideAKeptSavedSequenceEndsItsLapWithoutReshuffling) {
    LevelFlow f(5, "x y");  // a broken push: the run plays the built-in levels
    f.data.SetSavedLevelSequence("3 1 2");
    f.data.SetSavedLevelSequenceLength(3);
    f.data.SetLevelIndex(4);
    f.StartAndPlay();
    ASSERT_TRUE(f.levels.currentLevel);
    EXPECT_EQ(f.levels.currentLevel->Name(), LevelKey(4));
    f.Win();

    EXPECT_EQ(f.data.Lap(), 1);
    EXPECT_EQ(f.store.prefs.GetInt("Level", -1), 1) << "20, read back reduced into five levels, plus one";
    // A reshuffle writes its result to the saved string, so one made here would overwrite a
    // three-level sequence that this run is not playing.
    EXPECT_EQ(f.data.SavedLevelSequence(), "3 1 2") << "kept for the next good push, not reshuffled";
    EXPECT_THAT(f.config.levelSequence.listOfLevels, ElementsAreArray(BuiltIn(5).listOfLevels));
    EXPECT_EQ(f.assets.started.back(), LevelKey(1)) << "the next level from the built-in order";
}

TEST(LevelManager, TheShownNumberAndTheLapStopAtTheTopOfTheirRange) {
    constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* what;
        int32_t level, show, lap;
        int32_t showAfter, lapAfter;
    };
    // Adding one to kTop would overflow a signed integer, which is undefined behaviour. Of three
    // levels, index 1 is in the middle, so only the shown number is due to rise and it stays at
    // kTop. Index 2 is the last, so 7 becomes 8 while the lap stays at kTop.
    const Case cases[] = {
        {"a win in the middle", 1, kTop, 0, kTop, 0},
        {"the win that ends a lap", 2, 7, kTop, 8, kTop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelFlow f(3, std::nullopt);
        f.data.SetLevelIndex(c.level);
        f.data.SetLevelShowNumber(c.show);
        f.data.SetLap(c.lap);
        f.StartAndPlay();
        f.Win();
        EXPECT_EQ(f.data.LevelShowNumber(), c.showAfter);
        EXPECT_EQ(f.data.Lap(), c.lapAfter);
    }
}

}  // namespace
