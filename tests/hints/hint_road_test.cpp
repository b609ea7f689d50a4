// The whole road of a hint on the running game, one run per way it can go: paid from the balance, earned
// by an advert, no connection, no advert within the wait.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/pointer_path.h"
#include "common/game_under_test.h"
#include "levels/hint_holder.h"
#include "levels/level_data.h"
#include "platform/render.h"

namespace {

using testing::ElementsAre;

struct HintRoad {
    GameUnderTest t;

    /// A fresh store on the third displayed level, with `balance` hints.
    HintRoad(engine::SdkStandInConfig sdk, int32_t balance) : t({.sdk = std::move(sdk), .boot = false}) {
        // The store is filled while the game is not yet booted, so that the boot already finds the
        // level number and the balance.
        t.prefs.SetInt("LevelShow", 3);
        t.game().Hints().Add(balance);
        t.Boot();
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(t.RunUntilLevelStarted(1));
        t.journal.Clear();
    }
    /// Until a tap on `name` would reach it: fully shown, taking taps, and nothing in front of it (a
    /// pop-up fading out still covers the screen).
    bool WaitUntilTappable(const std::string& name, int frames = 120) {
        return t.RunUntil(
            [&] {
                const auto rect = engine::ScreenRectOf(t.world(), name);
                if (!rect || !rect->takesTaps) return false;
                // The hit test at the centre finds what a finger would really touch. A pop-up in
                // front gives another name, or none, and the wait goes on.
                const engine::SceneObject* hit = engine::HitTest(t.world(), rect->screenRect.Center());
                return hit && hit->Name() == name;
            },
            frames);
    }
    // The wait comes first and short-circuits: if the element never becomes tappable, no tap is
    // sent and the result is false.
    bool Tap(const std::string& name) { return WaitUntilTappable(name) && t.TapElement(name); }
    LevelData& Level() { return *t.game().Data().currentLevelData; }
    bool HintShown() { return Level().hintHolder->Owner().ActiveSelf(); }
    bool LoadingCircleShown() {
        const engine::SceneObject* circle =
            t.scene().Find("LevelHud/HintButtonGroup/HintButton/HintAdView/HintLoadingCircle");
        return circle && circle->ActiveInHierarchy();
    }
    /// Draws the level's solution through the drawing area at a player's pace.
    void DrawSolution() {
        const engine::Camera& camera = *engine::Camera::FindMain(t.world());
        // The solution is in world units while the pointer works in screen pixels, so each point
        // goes through the main camera.
        const auto px = [&](engine::Vec2 p) { return camera.WorldToScreenPoint(engine::Vec3(p)).xy(); };
        const std::vector<engine::Vec2> path = PointerPath(Level().solution);
        t.Press(px(path.front()));
        for (size_t i = 1; i < path.size(); ++i) t.MoveTo(px(path[i]));
        t.Release();
        // One more frame lets the game handle the release before the caller checks the outcome.
        t.RunFrames(1);
    }
    /// The hint plays: its markers burst under the solving stroke and the win puts it away.
    void SolveWithTheHint() {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(HintShown());
        ASSERT_TRUE(t.game().Data().IsHintActive);
        const size_t markers = Level().hintHolder->HintItems.size();
        // The rect is still found for a hidden button; only its visible flag turns false.
        EXPECT_FALSE(engine::ScreenRectOf(t.world(), "HintButton")->visible) << "the grant hides the button";
        t.RunFrames(60);  // the hand shows the way
        // The holder is taken before the drawing, since Level() would return whatever level is
        // current after the win.
        HintHolder& holder = *Level().hintHolder;
        DrawSolution();
        // At least, not exactly: a marker can burst again once its particles have stopped, so a
        // stroke that comes back to it adds to the count.
        EXPECT_GE(static_cast<size_t>(t.journal.Count("EffectsEvents.HintItemTouched")), markers);
        EXPECT_EQ(t.journal.Count("LevelEvents.OnLevelWon"), 1);
        EXPECT_FALSE(holder.Owner().ActiveSelf());
        EXPECT_FALSE(t.game().Data().IsHintActive);
    }
    std::vector<std::string> Answers() const { return t.journal.Names("AdEvents.OnHintRewarded"); }
};

// `availableAfter` is in seconds, 0.0 being ready at once; nullopt stands for an advert that never
// becomes available. `reward` is the answer given once the advert has played.
engine::SdkStandInConfig HintAdvert(std::optional<double> availableAfter, bool reward = true) {
    engine::SdkStandInConfig sdk = SdkReadyAtOnce();
    sdk.ads["ad_rewarded_hint"] = {
        .availableAfterSeconds = availableAfter, .lengthSeconds = 5.0, .reward = reward};
    return sdk;
}

TEST(HintRoad, PaidFromTheBalance) {
    HintRoad r(HintAdvert(0.0), 1);
    ASSERT_TRUE(r.Tap("HintButton"));
    EXPECT_EQ(r.t.journal.Count("LevelEvents.OnHintClicked"), 1);
    EXPECT_THAT(r.Answers(), ElementsAre("AdEvents.OnHintRewardedReturnedTrue"));
    EXPECT_EQ(r.t.journal.Count("AdEvents.PingStarted"), 0);
    EXPECT_EQ(r.t.game().Hints().HintsAmount(), 0);
    r.SolveWithTheHint();
    // A hint paid from the balance does not count as giving up on the level, unlike one earned by
    // an advert.
    for (const auto& call : r.t.sdk().Analytics()) EXPECT_NE(call.call, "level_failed");
}

TEST(HintRoad, EarnedByAnAdvert) {
    HintRoad r(HintAdvert(0.0), 0);
    ASSERT_TRUE(r.Tap("HintButton"));
    EXPECT_TRUE(r.LoadingCircleShown());
    ASSERT_TRUE(r.t.RunUntil([&] { return !r.Answers().empty(); }, 600));
    EXPECT_FALSE(r.LoadingCircleShown());
    // The exact list in order also shows that no pop-up or second ping came between the click and
    // the answer.
    EXPECT_THAT(
        r.t.journal.Names("AdEvents."),
        ElementsAre("AdEvents.PingStarted", "AdEvents.PingResolved", "AdEvents.OnHintRewardVideoStarted",
                    "AdEvents.EndWaitingForAd", "AdEvents.OnHintRewardedReturnedTrue"));
    // The advert played its five seconds; the player giving up on solving alone is reported at the
    // hand-over.
    const auto started = r.t.journal.Named("AdEvents.OnHintRewardVideoStarted").at(0);
    // The tolerance of a thirtieth of a second allows for the answer arriving on a frame and not
    // at the exact moment.
    EXPECT_NEAR(r.t.journal.LastTime("AdEvents.OnHintRewardedReturnedTrue") - started.seconds, 5.0,
                1.0 / 30.0);
    std::vector<int64_t> failedAt;
    for (const auto& call : r.t.sdk().Analytics())
        if (call.call == "level_failed") failedAt.push_back(call.frame);
    // Exactly one report, on the very frame the video started: neither at the click nor when the
    // reward arrives.
    EXPECT_THAT(failedAt, ElementsAre(started.frame));
    r.SolveWithTheHint();
}

TEST(HintRoad, AnAdvertWithoutRewardShowsNothing) {
    HintRoad r(HintAdvert(0.0, false), 0);
    ASSERT_TRUE(r.Tap("HintButton"));
    ASSERT_TRUE(r.t.RunUntil([&] { return !r.Answers().empty(); }, 600));
    EXPECT_THAT(r.Answers(), ElementsAre("AdEvents.OnHintRewardedReturnedFalse"));
    EXPECT_FALSE(r.HintShown());
    // With a limit of one frame the button has to be usable practically at once, not after some
    // later recovery.
    EXPECT_TRUE(r.WaitUntilTappable("HintButton", 1)) << "the button stays, and takes taps";
    r.DrawSolution();
    // The level is still won by the same stroke, but with no hint active its markers stay quiet.
    EXPECT_EQ(r.t.journal.Count("EffectsEvents.HintItemTouched"), 0);
    EXPECT_EQ(r.t.journal.Count("LevelEvents.OnLevelWon"), 1);
}

TEST(HintRoad, NoConnectionShowsItsPopUpAndTheButtonStaysUsable) {
    engine::SdkStandInConfig sdk = HintAdvert(0.0);
    sdk.network =
        engine::SimulatedNetworkConfig{.pingMs = 40, .reachability = engine::Reachability::NotReachable};
    HintRoad r(sdk, 0);
    ASSERT_TRUE(r.Tap("HintButton"));
    EXPECT_EQ(r.t.journal.Count("UiEvents.NoConnectionPopUp"), 1);
    EXPECT_FALSE(r.LoadingCircleShown());
    ASSERT_TRUE(r.Tap("NoConnectionOkButton"));
    // Tap waits until the closing pop-up no longer covers the button, so the second click is a
    // real one.
    ASSERT_TRUE(r.Tap("HintButton"));
    EXPECT_EQ(r.t.journal.Count("LevelEvents.OnHintClicked"), 2);
    // The second click brings the pop-up again, which shows that the first failure left no request
    // pending that would swallow it.
    EXPECT_EQ(r.t.journal.Count("UiEvents.NoConnectionPopUp"), 2);
    EXPECT_TRUE(r.Answers().empty());
    EXPECT_FALSE(r.HintShown());
}

TEST(HintRoad, AnAdvertNeverAvailableEndsInTheBadConnectionPopUpAfterTheWait) {
    HintRoad r(HintAdvert(std::nullopt), 0);
    ASSERT_TRUE(r.Tap("HintButton"));
    ASSERT_TRUE(r.t.RunUntil([&] { return r.t.journal.Count("AdEvents.PingResolved") == 1; }, 60));
    EXPECT_TRUE(r.LoadingCircleShown());
    ASSERT_TRUE(r.t.RunUntil([&] { return r.t.journal.Count("UiEvents.BadConnectionPopUp") == 1; }, 600));
    // The seven seconds are counted from the resolved ping, not from the click, so the time the
    // ping took is left out.
    EXPECT_NEAR(
        r.t.journal.LastTime("UiEvents.BadConnectionPopUp") - r.t.journal.LastTime("AdEvents.PingResolved"),
        7.0, 1.0 / 30.0);
    EXPECT_FALSE(r.LoadingCircleShown());
    ASSERT_TRUE(r.Tap("BadConnectionOkButton"));
    ASSERT_TRUE(r.Tap("HintButton"));
    EXPECT_EQ(r.t.journal.Count("LevelEvents.OnHintClicked"), 2);
    EXPECT_TRUE(r.Answers().empty());
    EXPECT_FALSE(r.HintShown());
}

}  // namespace
