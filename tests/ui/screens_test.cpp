// The level HUD and the connection pop-ups, driven through the hub and tapped by name as automation does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/fake_sdk.h"
#include "common/hub_journal.h"
#include "common/test_player_data.h"
#include "common/ui_test_world.h"
#include "core/data_manager.h"
#include "core/event_manager.h"
#include "core/localization_style_config.h"
#include "platform/transition_effect.h"
#include "services/ads_controller.h"
#include "ui/connection_popups_template.h"
#include "ui/connection_problem_ui.h"
#include "ui/level_hud_template.h"
#include "ui/level_ui_controller.h"

namespace {

using testing::ElementsAre;

// Members are initialised in the order they are declared, and later ones hold references to
// earlier ones: the player needs the hub, the controller needs hub, data, SDK and world. Keep that
// order when adding a member.
struct ScreenFixture {
    UiTestWorld t;
    EventManager hub;
    TestPlayerData player{hub};
    DataManager& data = player.data;
    HubJournal journal{t.world.Time()};
    FakeSdk sdk{t.world.Time()};
    AdsController ads{{.eventManager = hub, .dataManager = data, .sdk = sdk, .world = t.world}};

    ScreenFixture() {
        t.world.LoadScene("Game");
        t.AddDispatcher();
        hub.Init();
        data.Init(false);
        ads.Init();
        sdk.strings["level_caption"] = "Level";
    }
    /// Instantiates a screen and initialises its controller, as UiService does.
    engine::SceneObject& Open(const engine::Template& tmpl) {
        engine::SceneObject& root = t.world.Instantiate(tmpl);
        root.GetComponent<BaseUiController>()->Init();
        // Attached after Init, so the journal holds nothing raised while the screen was being set
        // up.
        hub.SetObserver(&journal);
        t.RunFrames(2);
        return root;
    }
    void TapName(const char* name) {
        const auto rect = engine::ScreenRectOf(t.world, name);
        // A failed assertion here leaves only this helper; the test that called it goes on. Only
        // the element's presence is checked, not whether it takes taps, so tests can also tap a
        // frozen button.
        ASSERT_TRUE(rect) << name;
        t.Tap(rect->screenRect.Center());
    }
    double Now() const { return engine::NanosToSeconds(t.world.Time().RealtimeNanos()); }
};

struct HudFixture : ScreenFixture {
    engine::FunctionTemplate tmpl{LevelHudTemplate({.events = hub, .data = data, .ads = ads, .sdk = sdk})};
    // Initialisers run from top to bottom: the base fixture has loaded the scene, the template
    // exists, and the references below are then looked up in the opened screen. Moving this line
    // below them would break the lookups.
    engine::SceneObject& root = Open(tmpl);
    LevelUiController& hud = *root.GetComponent<LevelUiController>();
    engine::TransitionEffect& nextEffect =
        *root.Find("NextButtonGroup/NextButton")->GetComponent<engine::TransitionEffect>();
    engine::FadeGroup& nextGroup = *root.Find("NextButtonGroup")->GetComponent<engine::FadeGroup>();
    engine::Image& veil = *root.Find("Veil")->GetComponent<engine::Image>();
    engine::Text& caption = *root.Find("TopBar/LevelCaption")->GetComponent<engine::Text>();

    /// A level starts and is won; the next button is then fully shown.
    void WinAndShowNext() {
        hub.levelEvents->OnLevelStarted.Raise();
        hub.levelEvents->OnLevelWon.Raise();
        // Set by hand in place of a real preload; the button waits for this flag as well as for
        // its delay.
        data.HasLevelToInstantiate = true;
        // 120 frames are 2 s: the 1.5 s delay and then time for the show effect to reach its full
        // factor of 1.
        t.RunFrames(2 * 60);
    }
};

TEST(LevelHudTest, TheNextButtonStartsHiddenAndShowsAfterTheDelayOnceTheNextLevelIsPreloaded) {
    struct Case {
        const char* name;
        // A negative value sets the flag before the win, so the delay alone decides and the button
        // shows at 1.5 s. With 2.5 the delay is long over when the flag comes.
        double preloadedAfter;  // seconds after the win; negative: before it
        double showsAfter;
    };
    const Case cases[] = {
        {"preloaded before the win", -1.0, 1.5},
        {"preloaded 2.5 s after the win", 2.5, 2.5 + 1.0 / 60.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HudFixture f;
        EXPECT_EQ(f.nextEffect.EffectFactor(), 0.f);
        f.hub.levelEvents->OnLevelStarted.Raise();
        f.data.HasLevelToInstantiate = c.preloadedAfter < 0.0;
        f.hub.levelEvents->OnLevelWon.Raise();
        const double won = f.Now();
        double shownAt = -1.0;
        while (f.Now() - won < 5.0 && shownAt < 0.0) {
            // The frame runs before the flag is set, so the controller first sees a flag set at
            // 2.5 s in the next frame. That is the extra 1/60 s in the second case.
            f.t.RunFrames(1);
            // The small margin keeps rounding in the time difference from delaying the flag by a
            // frame.
            if (!f.data.HasLevelToInstantiate && f.Now() - won >= c.preloadedAfter - 1e-9)
                f.data.HasLevelToInstantiate = true;
            if (f.nextEffect.EffectFactor() > 0.f) shownAt = f.Now() - won;
        }
        // If the button does not show within 5 s, shownAt is still -1 and this check fails.
        EXPECT_NEAR(shownAt, c.showsAfter, 1e-6);
    }
}

TEST(LevelHudTest, AFinishDuringTheDelayKeepsTheButtonHidden) {
    HudFixture f;
    // The next level is ready from the start, so nothing but the finish can be what keeps the
    // button hidden.
    f.data.HasLevelToInstantiate = true;
    f.hub.levelEvents->OnLevelStarted.Raise();
    f.hub.levelEvents->OnLevelWon.Raise();
    // Half a second, well inside the 1.5 s delay. The 3 s run after the finish goes far beyond the
    // moment the button would have shown.
    f.t.RunFrames(30);
    f.hub.levelEvents->OnLevelFinished.Raise();
    f.t.RunFrames(3 * 60);
    EXPECT_EQ(f.nextEffect.EffectFactor(), 0.f);
}

TEST(LevelHudTest, ATapWithoutAnInterstitialFinishesTheLevelInTheSameFrame) {
    HudFixture f;  // shown number 1: no interstitial is due
    f.WinAndShowNext();
    EXPECT_EQ(f.nextEffect.EffectFactor(), 1.f);
    f.TapName("NextButton");
    EXPECT_THAT(f.journal.Names("LevelEvents.InstantiateLevel"), ElementsAre("LevelEvents.InstantiateLevel"));
    // The level is requested at the current time, so no frame passes between the click and the
    // request.
    EXPECT_NEAR(f.journal.LastTime("LevelEvents.InstantiateLevel"), f.Now(), 1e-9);
    EXPECT_EQ(f.nextEffect.EffectFactor(), 0.f);
    EXPECT_TRUE(f.nextGroup.blocksInput);  // unfrozen
    EXPECT_TRUE(f.sdk.shown.empty());
}

TEST(LevelHudTest, TheSecondOfTwoQuickTapsIsIgnoredWhileTheInterstitialStarts) {
    HudFixture f;
    // At shown number 5 an interstitial is due, unlike at number 1.
    f.data.SetLevelShowNumber(5);
    f.WinAndShowNext();
    f.TapName("NextButton");
    f.TapName("NextButton");
    ASSERT_EQ(f.sdk.shown.size(), 1u);
    // The group is frozen from the first tap until the advert closes, which is why the second tap
    // starts no second advert.
    EXPECT_FALSE(f.nextGroup.blocksInput);
    EXPECT_EQ(f.journal.Count("LevelEvents.OnLevelFinished"), 0);
    // The fake SDK leaves closing to the test. No frame runs after this call, so the finish, the
    // next level and the unfreezing all happen inside the callback.
    f.sdk.shown[0].onClosed();
    EXPECT_THAT(f.journal.Names("AdEvents.OnInterstitial"),
                ElementsAre("AdEvents.OnInterstitialStarted", "AdEvents.OnInterstitialFinished"));
    EXPECT_EQ(f.journal.Count("LevelEvents.OnLevelFinished"), 1);
    EXPECT_EQ(f.journal.Count("LevelEvents.InstantiateLevel"), 1);
    EXPECT_EQ(f.nextEffect.EffectFactor(), 0.f);
    EXPECT_TRUE(f.nextGroup.blocksInput);
}

TEST(LevelHudTest, AnInterstitialThatNeverClosesFreesTheButtonAfterSevenSeconds) {
    HudFixture f;
    f.data.SetLevelShowNumber(5);
    f.WinAndShowNext();
    f.TapName("NextButton");
    f.t.RunFrames(7 * 60);
    // Without this the second tap could start another advert and the level would wait again; with
    // none available the tap leads straight to the finish.
    f.sdk.interstitialAvailable = false;
    f.TapName("NextButton");  // accepted again: this time no advert, so the level finishes
    EXPECT_EQ(f.sdk.shown.size(), 1u);
    EXPECT_EQ(f.journal.Count("LevelEvents.OnLevelFinished"), 1);
}

TEST(LevelHudTest, TheVeilComesUpOnFinishAndFadesOnStartAfterTheCaption) {
    HudFixture f;
    f.data.SetLevelShowNumber(12);
    f.hub.levelEvents->OnLevelFinished.Raise();
    // The veil is up as soon as the event returns, before any frame, and the 30 frames below show
    // that it does not fade by itself.
    EXPECT_TRUE(f.veil.Enabled());
    EXPECT_EQ(f.veil.color.a, 0.8f);
    f.t.RunFrames(30);
    EXPECT_EQ(f.veil.color.a, 0.8f);

    f.hub.levelEvents->OnLevelStarted.Raise();
    EXPECT_EQ(f.caption.text, "Level 12");
    // The first step of 0.1 is taken inside the event itself, from 0.8 to 0.7. Seven more, one a
    // frame, bring it to 0, where the image is also disabled.
    EXPECT_NEAR(f.veil.color.a, 0.7f, 1e-6);
    f.t.RunFrames(7);
    EXPECT_FALSE(f.veil.Enabled());
    EXPECT_EQ(f.veil.color.a, 0.f);

    // A finish while the veil fades stops the fade: the veil stays up.
    f.hub.levelEvents->OnLevelStarted.Raise();
    // Here the finish comes in the same frame as the start; the second round lets the fade run for
    // two frames before stopping it.
    f.hub.levelEvents->OnLevelFinished.Raise();
    f.hub.levelEvents->OnLevelStarted.Raise();
    f.t.RunFrames(2);
    f.hub.levelEvents->OnLevelFinished.Raise();
    // Longer than a whole fade, so a fade left running would have taken the veil down by now.
    f.t.RunFrames(20);
    EXPECT_TRUE(f.veil.Enabled());
    EXPECT_EQ(f.veil.color.a, 0.8f);
}

TEST(LevelHudTest, AnEmptyWordGivesACaptionThatStartsWithTheSpace) {
    HudFixture f;
    f.sdk.strings["level_caption"] = "";
    f.hub.levelEvents->OnLevelStarted.Raise();
    EXPECT_EQ(f.caption.text, " 1");
}

// ---- the connection pop-ups ----

struct PopUpsFixture : ScreenFixture {
    engine::FunctionTemplate tmpl{ConnectionPopUpsTemplate({.events = hub, .data = data, .sdk = sdk})};
    // Both pop-ups are children of one screen, each with its own fade group, so one can be hidden
    // without touching the other.
    engine::SceneObject& root = Open(tmpl);
    engine::FadeGroup& none = *root.Find("NoConnectionPopUp")->GetComponent<engine::FadeGroup>();
    engine::FadeGroup& bad = *root.Find("BadConnectionPopUp")->GetComponent<engine::FadeGroup>();
};

TEST(ConnectionPopUpsTest, EachPopUpFadesInOnItsEventAndItsOkButtonHidesOnlyIt) {
    PopUpsFixture f;
    EXPECT_FALSE(engine::ScreenRectOf(f.t.world, "NoConnectionOkButton")->visible);
    f.hub.uiEvents->NoConnectionPopUp.Raise();
    f.hub.uiEvents->BadConnectionPopUp.Raise();
    // One frame short of the end: the pop-up must not accept input until its fade-in is complete,
    // which the next frame brings.
    f.t.RunFrames(19);
    EXPECT_FALSE(f.none.interactable);  // 20 steps of 0.05
    f.t.RunFrames(1);
    EXPECT_EQ(f.none.alpha, 1.f);
    EXPECT_TRUE(f.none.interactable);
    f.TapName("NoConnectionOkButton");
    // Fading out is quicker than fading in: ten frames after the tap are enough, where coming up
    // took twenty.
    f.t.RunFrames(10);
    EXPECT_EQ(f.none.alpha, 0.f);
    EXPECT_FALSE(f.none.blocksInput);
    EXPECT_EQ(f.bad.alpha, 1.f);
    EXPECT_TRUE(engine::ScreenRectOf(f.t.world, "BadConnectionOkButton")->visible);
}

TEST(ConnectionPopUpsTest, RaisedAgainWhileFadingOutItFadesBackInFromWhereItIs) {
    PopUpsFixture f;
    f.hub.uiEvents->NoConnectionPopUp.Raise();
    // More than the 20 frames of a fade-in, so the pop-up is fully up when its button is tapped.
    f.t.RunFrames(25);
    f.TapName("NoConnectionOkButton");  // the release frame starts the fade-out
    f.t.RunFrames(3);
    const float partway = f.none.alpha;
    // These two checks make sure the event below really lands in the middle of the fade-out; at
    // either end the test would prove nothing.
    ASSERT_GT(partway, 0.f);
    ASSERT_LT(partway, 1.f);
    f.hub.uiEvents->NoConnectionPopUp.Raise();
    // The new fade takes its first step inside the event and starts from the current alpha: from
    // 0.6 it would go to 0.65, not back to 0.05.
    EXPECT_NEAR(f.none.alpha, partway + 0.05f, 1e-6);
    // Enough frames for a complete fade-in from any starting alpha, and for a fade-out still
    // running to show itself.
    f.t.RunFrames(30);
    EXPECT_EQ(f.none.alpha, 1.f);
    EXPECT_TRUE(f.none.interactable);
}

}  // namespace
