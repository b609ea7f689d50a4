// Granting a hint: paid from the balance, or earned by the rewarded advert "ad_rewarded_hint"; the level's
// hint holder shows only while a hint is active.
#include "hints/hint_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fake_sdk.h"
#include "common/hub_journal.h"
#include "common/test_player_data.h"
#include "common/test_world.h"
#include "core/hints_service.h"
#include "levels/hint_holder.h"
#include "levels/level_data.h"
#include "services/ads_controller.h"
#include "services/orvik_placements.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Members are built in the order they stand and destroyed in reverse, so this order matters: the
// hub comes before the player data, ads and manager that hold references to it, and ads comes
// before the manager that uses it.
struct GrantFixture {
    TestWorld t;
    EventManager hub;
    TestPlayerData player{hub};
    DataManager& data = player.data;
    HintsService hints{player.store.prefs};
    FakeSdk sdk{t.world.Time()};
    AdsController ads{{.eventManager = hub, .dataManager = data, .sdk = sdk, .world = t.world}};
    HintManager manager{
        {.eventManager = hub, .dataManager = data, .adsController = ads, .hintsService = hints}};
    HubJournal journal{t.world.Time()};
    engine::SceneObject* holder = nullptr;

    GrantFixture() {
        t.world.LoadScene("Game");
        t.RunFrames(1);
        hub.Init();
        ads.Init();
        manager.Init();
        // Rewarded adverts are ready from time zero, so a test needs to run no frames between the
        // resolved ping and the shown advert.
        sdk.rewardedFrom = 0.0;
        // A level whose hint holder is shown as authored: its instantiation hides it.
        engine::SceneObject& root = t.scene().CreateObject("Level");
        auto& level = root.AddComponent<LevelData>();
        holder = &root.CreateChild("Hint");
        level.hintHolder = &holder->AddComponent<HintHolder>();
        data.currentLevelData = &level;
        // The current level is set before this event, so a handler that looks it up finds the
        // level just built.
        hub.levelEvents->OnLevelInstantiated.Raise();
        // The journal is attached last, which keeps the events raised during this setup out of the
        // counts.
        hub.SetObserver(&journal);
    }
    /// The hint button's click.
    void Click() { hub.levelEvents->OnHintClicked.Raise(); }
    /// The connectivity check succeeds; an advert is ready at once, so it is handed to the SDK.
    void PingSucceeds() { hub.adEvents->PingResolved.Raise(); }
    // The name works as a prefix: it picks up both "...ReturnedTrue" and "...ReturnedFalse", in
    // the order they were raised.
    std::vector<std::string> Answers() const { return journal.Names("AdEvents.OnHintRewarded"); }
};

TEST(HintGrant, TheInstantiatedLevelsHintIsHidden) {
    GrantFixture f;
    EXPECT_FALSE(f.holder->ActiveSelf());
    EXPECT_FALSE(f.data.IsHintActive);
}

// Each case gets a fresh fixture. With balance 3 the click alone grants the hint and leaves 2.
// With balance 0 the click only starts the ping, and the grant waits for the advert's answer.
TEST(HintGrant, TheBalancePaysFirstOtherwiseTheRewardedAdvertDecides) {
    struct Case {
        const char* name;
        int32_t balance;
        bool reward;  // the advert's answer, where one is shown
        bool granted;
        int32_t balanceAfter;
    };
    const Case cases[] = {
        {"balance 1", 1, false, true, 0},
        {"balance 3", 3, false, true, 2},
        {"balance 0, rewarded", 0, true, true, 0},
        {"balance 0, no reward", 0, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GrantFixture f;
        f.hints.Add(c.balance);
        // Clearing after the balance is added makes the counts below start at the click.
        f.journal.Clear();
        f.Click();
        if (c.balance > 0) {
            // Paid at once, with no advert and no connectivity check.
            EXPECT_EQ(f.journal.Count("AdEvents.PingStarted"), 0);
        } else {
            // Nothing may be answered or shown yet: at this point the player has only asked, and
            // the advert has still to play.
            EXPECT_THAT(f.Answers(), IsEmpty());
            EXPECT_EQ(f.journal.Count("AdEvents.PingStarted"), 1);
            EXPECT_FALSE(f.holder->ActiveSelf());
            f.PingSucceeds();
            ASSERT_EQ(f.sdk.shown.size(), 1u);
            EXPECT_EQ(f.sdk.shown[0].placement, OrvikReward::HINT);
            // The test plays the SDK's part here by calling the stored callback, so the same road
            // can end with or without a reward.
            f.sdk.shown[0].onRewarded(c.reward);
        }
        // ElementsAre also fixes the count: a second answer to the same click would fail, even one
        // that repeats the first.
        EXPECT_THAT(f.Answers(), ElementsAre(c.granted ? "AdEvents.OnHintRewardedReturnedTrue"
                                                       : "AdEvents.OnHintRewardedReturnedFalse"));
        EXPECT_EQ(f.holder->ActiveSelf(), c.granted);
        EXPECT_EQ(f.data.IsHintActive, c.granted);
        EXPECT_EQ(f.hints.HintsAmount(), c.balanceAfter);
    }
}

TEST(HintGrant, AWinOrAFinishEndsTheActiveHint) {
    // Both events are tried separately, since either one alone has to put the hint away.
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "finished");
        GrantFixture f;
        f.hints.Add(1);
        f.Click();
        // Without this check the test could pass on a hint that was never shown, because the
        // holder starts out hidden.
        ASSERT_TRUE(f.holder->ActiveSelf());
        if (win) {
            f.hub.levelEvents->OnLevelWon.Raise();
        } else {
            f.hub.levelEvents->OnLevelFinished.Raise();
        }
        EXPECT_FALSE(f.holder->ActiveSelf());
        EXPECT_FALSE(f.data.IsHintActive);
    }
}

}  // namespace
