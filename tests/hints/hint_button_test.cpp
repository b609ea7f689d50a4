// The hint button in the level HUD: when it shows, which view, the loading circle, the clicks it takes and
// how it goes away. Driven through the hub and tapped by name, as automation does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/fake_sdk.h"
#include "common/hub_journal.h"
#include "common/test_player_data.h"
#include "common/ui_test_world.h"
#include "core/hints_service.h"
#include "hints/hint_button_controller.h"
#include "hints/hint_button_template.h"
#include "hints/hint_manager.h"
#include "platform/transition_effect.h"
#include "services/ads_controller.h"
#include "ui/level_hud_template.h"
#include "ui/level_ui_controller.h"

namespace {

// Runs the real hint manager, advert controller and HUD on one hub, with only the SDK faked.
// Members take references to those above them, so their order of declaration matters.
struct HintButtonFixture {
    UiTestWorld t;
    EventManager hub;
    TestPlayerData player{hub};
    DataManager& data = player.data;
    HintsService hints{player.store.prefs};
    HubJournal journal{t.world.Time()};
    FakeSdk sdk{t.world.Time()};
    AdsController ads{{.eventManager = hub, .dataManager = data, .sdk = sdk, .world = t.world}};
    HintManager manager{
        {.eventManager = hub, .dataManager = data, .adsController = ads, .hintsService = hints}};
    engine::FunctionTemplate button{HintButtonTemplate({.events = hub, .data = data, .hints = hints})};
    engine::FunctionTemplate hud{
        LevelHudTemplate({.events = hub, .data = data, .ads = ads, .sdk = sdk, .hintButton = &button})};
    engine::SceneObject* group = nullptr;
    HintButtonController* controller = nullptr;
    engine::TransitionEffect* effect = nullptr;
    engine::FadeGroup* fade = nullptr;

    // The defaults are the first level number at which the button shows and no hints, which means
    // the advert view.
    explicit HintButtonFixture(int32_t shownLevel = 3, int32_t balance = 0) {
        t.world.LoadScene("Game");
        t.AddDispatcher();
        hub.Init();
        data.Init(false);
        data.SetLevelShowNumber(shownLevel);
        // The level number and the balance are in place before the HUD is created, so the button
        // starts out from them.
        hints.Add(balance);
        ads.Init();
        // As UiService does: the HUD's Init initialises the hint button.
        engine::SceneObject& root = t.world.Instantiate(hud);
        root.GetComponent<BaseUiController>()->Init();
        manager.Init();
        group = root.Find("HintButtonGroup");
        controller = group->GetComponent<HintButtonController>();
        effect = root.Find("HintButtonGroup/HintButton")->GetComponent<engine::TransitionEffect>();
        fade = group->GetComponent<engine::FadeGroup>();
        // Attached last, so the journal counts only what a test does and none of the events of the
        // setup.
        hub.SetObserver(&journal);
        t.RunFrames(1);
    }
    engine::SceneObject& Find(const char* path) const { return *group->Find(path); }
    bool Active(const char* path) const { return Find(path).ActiveInHierarchy(); }
    /// A level starts and the button has had the time to show.
    void StartLevel() {
        hub.levelEvents->OnLevelStarted.Raise();
        // The show needs one frame of delay and 0.3 s of animation, about 19 frames in all; 30
        // leaves a margin.
        t.RunFrames(30);
    }
    bool TakesTouches() const { return fade->interactable && fade->blocksInput; }
    void TapButton() {
        const auto rect = engine::ScreenRectOf(t.world, "HintButton");
        // A failed ASSERT leaves only this helper and not the test that called it, so the click
        // counts checked afterwards fail as well.
        ASSERT_TRUE(rect && rect->visible);
        t.Tap(rect->screenRect.Center());
    }
    int Clicks() const { return journal.Count("LevelEvents.OnHintClicked"); }
};

TEST(HintButton, ShowsFromTheThirdDisplayedLevelOnOneFrameAfterTheStart) {
    for (const int32_t shown : {1, 2, 3, 7}) {
        SCOPED_TRACE(shown);
        HintButtonFixture f(shown);
        EXPECT_EQ(f.effect->EffectFactor(), 0.f);
        EXPECT_FALSE(f.TakesTouches());
        f.hub.levelEvents->OnLevelStarted.Raise();
        EXPECT_EQ(f.effect->EffectFactor(), 0.f) << "not in the start's own frame";
        f.t.RunFrames(1);
        if (shown < 3) {
            // Two seconds, far longer than the delay and the animation together, so a show that
            // was merely late would be caught.
            f.t.RunFrames(120);
            EXPECT_EQ(f.effect->EffectFactor(), 0.f);
            EXPECT_FALSE(f.controller->shown);
            EXPECT_FALSE(engine::ScreenRectOf(f.t.world, "HintButton")->visible);
            continue;
        }
        // The animation's first step runs in the frame after the start.
        EXPECT_FLOAT_EQ(f.effect->EffectFactor(), (1.f / 60.f) / 0.3f);
        // The first step is (1/60) / 0.3, about 0.056, so the whole show takes some 18 frames, and
        // touches stay off until the last of them.
        EXPECT_FALSE(f.TakesTouches()) << "only once the show has completed";
        f.t.RunUntil([&] { return f.controller->shown; }, 60);
        EXPECT_EQ(f.effect->EffectFactor(), 1.f);
        EXPECT_TRUE(f.TakesTouches());
    }
}

TEST(HintButton, TheViewFollowsTheBalanceWhileShown) {
    HintButtonFixture f;
    f.StartLevel();
    EXPECT_TRUE(f.Active("HintButton/HintAdView"));
    EXPECT_FALSE(f.Active("HintButton/HintCountView"));
    EXPECT_TRUE(f.Active("HintButton/HintAdView/HintVideoIcon"));
    EXPECT_FALSE(f.Active("HintButton/HintAdView/HintLoadingCircle"));
    // No frame runs between the change of the balance and the checks, so the views have to switch
    // inside the call that changes it.
    f.hints.Add(2);
    EXPECT_FALSE(f.Active("HintButton/HintAdView"));
    EXPECT_TRUE(f.Active("HintButton/HintCountView"));
    EXPECT_EQ(f.Find("HintButton/HintCountView/HintCount").GetComponent<engine::Text>()->text, "2");
    f.hints.Spend(2);
    EXPECT_TRUE(f.Active("HintButton/HintAdView"));
}

TEST(HintButton, AClickPaidFromTheBalanceHidesTheButtonAtOnceAndLeavesTheCount) {
    HintButtonFixture f(3, 2);
    f.StartLevel();
    EXPECT_TRUE(f.Active("HintButton/HintCountView"));
    f.TapButton();
    EXPECT_EQ(f.Clicks(), 1);
    // The reward event is raised for a hint paid from the balance as well, so a click leads to the
    // hint by the same event with or without an advert. The balance goes from 2 to 1.
    EXPECT_EQ(f.journal.Count("AdEvents.OnHintRewardedReturnedTrue"), 1);
    EXPECT_EQ(f.effect->EffectFactor(), 0.f);
    EXPECT_FALSE(f.controller->shown);
    EXPECT_FALSE(f.TakesTouches());
    EXPECT_TRUE(f.Active("HintButton/HintCountView"));
    EXPECT_EQ(f.Find("HintButton/HintCountView/HintCount").GetComponent<engine::Text>()->text, "1");
    // Not shown again within the level.
    f.t.RunFrames(120);
    EXPECT_EQ(f.effect->EffectFactor(), 0.f);
}

TEST(HintButton, WithNoHintsAClickWaitsForTheAdvertAndASecondOneIsIgnored) {
    HintButtonFixture f;
    f.StartLevel();
    f.TapButton();
    EXPECT_EQ(f.Clicks(), 1);
    EXPECT_EQ(f.journal.Count("AdEvents.PingStarted"), 1);
    // The circle takes the icon's place inside the same view; it is also the state in which
    // further clicks are dropped.
    EXPECT_FALSE(f.Active("HintButton/HintAdView/HintVideoIcon"));
    EXPECT_TRUE(f.Active("HintButton/HintAdView/HintLoadingCircle"));
    f.TapButton();
    EXPECT_EQ(f.Clicks(), 1) << "an advert is loading";

    // The wait ends without an advert (no connection): the icon returns, the button stays and takes clicks.
    f.hub.adEvents->PingFailed.Raise();
    // Raised by hand in place of a real connection check. Since no frame runs after it, the icon
    // has to return within the event itself.
    EXPECT_TRUE(f.Active("HintButton/HintAdView/HintVideoIcon"));
    EXPECT_FALSE(f.Active("HintButton/HintAdView/HintLoadingCircle"));
    EXPECT_TRUE(f.controller->shown);
    f.TapButton();
    // Three taps but two clicks: the second fell into the loading and was dropped, and the failure
    // made the button usable again.
    EXPECT_EQ(f.Clicks(), 2);
}

TEST(HintButton, ClicksAreIgnoredWhileAHintPlaysOrNoLevelIsInPlay) {
    struct Case {
        const char* name;
        bool hintActive;
        bool activePlaying;
    };
    // Each row breaks one condition and keeps the other as it should be, so neither check can hide
    // the lack of the other.
    for (const Case& c : {Case{"a hint plays", true, true}, Case{"no level in play", false, false}}) {
        SCOPED_TRACE(c.name);
        HintButtonFixture f(3, 1);
        f.StartLevel();
        // Set once the level has started, so that the button is already shown and the start cannot
        // overwrite the flags.
        f.data.IsHintActive = c.hintActive;
        f.data.IsActivePlaying = c.activePlaying;
        f.TapButton();
        EXPECT_EQ(f.Clicks(), 0);
        // The one hint would have paid for an accepted click, so an untouched balance confirms
        // that nothing was spent.
        EXPECT_EQ(f.hints.HintsAmount(), 1);
    }
}

TEST(HintButton, AWinWhileTheLoadingCircleTurnsBringsBackTheIconAndAnimatesTheButtonOut) {
    HintButtonFixture f;
    f.StartLevel();
    f.TapButton();
    ASSERT_TRUE(f.Active("HintButton/HintAdView/HintLoadingCircle"));
    f.hub.levelEvents->OnLevelWon.Raise();
    EXPECT_TRUE(f.Active("HintButton/HintAdView/HintVideoIcon"));
    EXPECT_FALSE(f.Active("HintButton/HintAdView/HintLoadingCircle"));
    // Read with no frame run since the win, so the hide takes its first step inside the event; the
    // factor is already below 1 but has not reached 0.
    EXPECT_LT(f.effect->EffectFactor(), 1.f);
    EXPECT_GT(f.effect->EffectFactor(), 0.f);
    EXPECT_TRUE(f.TakesTouches()) << "until the hide has completed";
    f.t.RunUntil([&] { return !f.controller->shown; }, 60);
    EXPECT_EQ(f.effect->EffectFactor(), 0.f);
    EXPECT_FALSE(f.TakesTouches());
}

TEST(HintButton, ALevelWonOrFinishedBeforeTheDelayKeepsItHidden) {
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "finished");
        HintButtonFixture f;
        // No frame runs between the start and the end of the level, so the button's one-frame wait
        // is still pending when the win or the finish arrives.
        f.hub.levelEvents->OnLevelStarted.Raise();
        if (win) {
            f.hub.levelEvents->OnLevelWon.Raise();
        } else {
            f.hub.levelEvents->OnLevelFinished.Raise();
        }
        f.t.RunFrames(60);
        EXPECT_EQ(f.effect->EffectFactor(), 0.f);
        EXPECT_FALSE(f.controller->shown);
        // The pending wait has to be cancelled, not just its result ignored: a routine left
        // running could show the button after the level is over.
        EXPECT_EQ(f.controller->RunningRoutineCount(), 0);
    }
}

TEST(HintButton, TheLevelsFinishHidesItAtOnceMidShow) {
    HintButtonFixture f;
    f.hub.levelEvents->OnLevelStarted.Raise();
    // Five frames into a show of about 18, so the factor is somewhere near a quarter and the
    // animation is still running.
    f.t.RunFrames(5);
    ASSERT_GT(f.effect->EffectFactor(), 0.f);
    f.hub.levelEvents->OnLevelFinished.Raise();
    EXPECT_EQ(f.effect->EffectFactor(), 0.f);
    // Without stopping the routine, the unfinished show would raise the factor again in the next
    // frame. A win animates the button out, whereas the finish drops it straight to 0.
    EXPECT_EQ(f.controller->RunningRoutineCount(), 0);
    // The next level from the third on shows it again.
    f.StartLevel();
    EXPECT_TRUE(f.controller->shown);
}

}  // namespace
