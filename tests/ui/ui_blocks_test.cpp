// The UI building blocks: panel fades, the button wrapper, the freezer and the image fade.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "common/ui_test_world.h"
#include "core/event_manager.h"
#include "platform/transition_effect.h"
#include "platform/ui_builder.h"
#include "ui/alpha_image.h"
#include "ui/base_show_hide_ui.h"
#include "ui/button_controller.h"
#include "ui/button_freezer.h"

namespace {

namespace ui = engine::ui;
using engine::SceneObject;

// Lets a test start the base class's fade routine directly with a step of its choice, used for
// showing and hiding alike.
class Panel final : public BaseShowHideUi {
public:
    void Fade(bool show, float step, std::function<void()> done = {}) {
        StartRoutine(ShowHideFadeGroup(show, std::move(done), step, step));
    }
};

// A step and the number of alpha changes it takes to cross from one end to the other. With 0.15,
// six steps reach only 0.9, so a seventh is needed.
struct FadeCase {
    float step;
    int changes;
};

class PanelFade : public testing::TestWithParam<FadeCase> {};

// The alpha changes once per frame, the first inside the starting call; the exact end value and the flag
// come one frame after the last change, the callback one frame after that.
TEST_P(PanelFade, ShowAndHideTakeTheirStepCountsAndEndExactly) {
    const auto [step, changes] = GetParam();
    for (const bool show : {true, false}) {
        SCOPED_TRACE(show ? "show" : "hide");
        TestWorld t;
        SceneObject& object = t.scene().CreateObject("Panel");
        auto& group = object.AddComponent<engine::FadeGroup>();
        // The group starts at the opposite end in all three values, so each of them has to be
        // changed by the fade itself.
        group.alpha = show ? 0.f : 1.f;
        group.interactable = !show;
        group.blocksInput = !show;
        auto& panel = object.AddComponent<Panel>();
        panel._fadeGroup = &group;
        int callbacks = 0;
        panel.Fade(show, step, [&] { ++callbacks; });
        EXPECT_EQ(group.blocksInput, true);  // on from the first step when showing; still on when hiding

        int seen = 0;
        std::vector<float> alphas;
        // The interactable flag turns in the frame that sets the exact end, so it marks the
        // finish. The first change is made in Fade, the others take changes - 1 frames and the end
        // one more, which makes seen equal to changes. The limit of 100 stops a fade that never
        // ends.
        while (group.interactable != show && seen < 100) {
            // Recorded before each frame, so the list holds the changed values without the exact
            // end. That no two neighbours are equal shows that the alpha moved in each of those
            // frames.
            alphas.push_back(group.alpha);
            t.RunFrames(1);
            ++seen;
        }
        EXPECT_EQ(seen, changes);
        EXPECT_EQ(group.alpha, show ? 1.f : 0.f);
        EXPECT_EQ(group.blocksInput, show);
        for (size_t i = 1; i < alphas.size(); ++i) EXPECT_NE(alphas[i], alphas[i - 1]) << i;
        EXPECT_EQ(callbacks, 0);
        t.RunFrames(1);
        EXPECT_EQ(callbacks, 1);
        // Once the callback has run, the routine must be over, with nothing left that could write
        // to the group later.
        EXPECT_EQ(panel.RunningRoutineCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, PanelFade,
                         testing::Values(FadeCase{0.05f, 20}, FadeCase{0.1f, 10}, FadeCase{0.15f, 7}));

// With no distance to cover there is no change to wait for, so the flags are right inside the
// starting call. The callback still keeps its distance of one frame and never runs within the
// call.
TEST(PanelFadeEnds, APanelAlreadyAtItsEndSetsItInTheFirstStepAndCallsBackAFrameLater) {
    for (const bool show : {true, false}) {
        TestWorld t;
        SceneObject& object = t.scene().CreateObject("Panel");
        auto& group = object.AddComponent<engine::FadeGroup>();
        group.alpha = show ? 1.f : 0.f;
        group.interactable = !show;
        group.blocksInput = !show;
        auto& panel = object.AddComponent<Panel>();
        panel._fadeGroup = &group;
        int callbacks = 0;
        panel.Fade(show, 0.1f, [&] { ++callbacks; });
        EXPECT_EQ(group.interactable, show);
        EXPECT_EQ(group.blocksInput, show);
        EXPECT_EQ(callbacks, 0);
        t.RunFrames(1);
        EXPECT_EQ(callbacks, 1);
    }
}

// ---- the button wrapper ----

struct ButtonFixture {
    // The world is declared first and so outlives the hub and the counters. The three pointers
    // below are filled in while the template is instantiated and point to components that the
    // scene's objects own.
    UiTestWorld t;
    EventManager hub;
    ButtonController* button = nullptr;
    engine::TransitionEffect* effect = nullptr;
    engine::Image* backLight = nullptr;
    int clicks = 0;
    int sounds = 0;

    /// A full-screen button with one transition effect of `duration` seconds, or none when 0.
    explicit ButtonFixture(float duration, bool withHub = true) {
        // The hub is initialised and listened to even when the button is not given it, so a test
        // without a hub can see that no sound was raised.
        hub.Init();
        hub.uiEvents->OnUiClickedSound.Subscribe([this] { ++sounds; });
        t.AddDispatcher();
        engine::FunctionTemplate tmpl([&](engine::Scene& scene, SceneObject* parent) -> SceneObject& {
            ui::Element canvas = ui::AddCanvas(scene, parent, "Screen");
            ui::Element b = canvas.AddButton("TestButton", ui::Fill());
            // It covers the button completely, so it is made not to receive touches, which are
            // meant for the button beneath.
            backLight = &b.AddImage("BackLight", ui::Fill(), {.receivesTouches = false}).Get<engine::Image>();
            backLight->SetEnabled(false);
            auto& c = b.Add<ButtonController>();
            c.m_button = &b.Get<engine::Button>();
            c.m_eventManager = withHub ? &hub : nullptr;
            c.backLight = backLight;
            // With a duration of 0 no effect is added and the list stays empty, which is the case
            // where showing and hiding finish at once.
            if (duration > 0.f) {
                effect = &b.Add<engine::TransitionEffect>();
                effect->duration = duration;
                c._transitionEffects.push_back(effect);
            }
            button = &c;
            return canvas.Object();
        });
        t.world.Instantiate(tmpl);
        button->OnClicked.Subscribe([this] { ++clicks; });
        // Every test starts with a hidden button and no animation running, so a test that wants
        // clicks has to show it first.
        button->SetStateWithNoAnim(false);
    }

    // Tells by the click counter whether a tap got through. The tap runs frames of its own, two in
    // all, so a call in the middle of an animation also moves that animation on.
    bool TapCounts() {
        const int before = clicks;
        t.Tap({360.f, 640.f});
        return clicks > before;
    }
};

TEST(ButtonControllerTest, ShowBecomesClickableOnlyWhenTheEffectsArrive) {
    ButtonFixture f(0.25f);  // 15 frames at 60 fps
    f.button->Show();
    EXPECT_FALSE(f.button->shown);
    f.t.RunFrames(10);
    EXPECT_GT(f.effect->EffectFactor(), 0.f);
    EXPECT_LT(f.effect->EffectFactor(), 1.f);
    EXPECT_FALSE(f.TapCounts());  // two frames of tapping: still animating
    // Ten frames, two from the tap and these five make 17, past the 15 that the effect needs.
    f.t.RunFrames(5);
    EXPECT_FLOAT_EQ(f.effect->EffectFactor(), 1.f);  // within float noise of 1 counts as arrived
    EXPECT_TRUE(f.button->shown);
    EXPECT_TRUE(f.TapCounts());
}

TEST(ButtonControllerTest, ShowAndHideJumpWhenTheyCrossARunningAnimation) {
    struct Case {
        const char* name;
        // Also decides which call comes first, and whether taps count during the animation: a
        // button on its way out still takes them, one on its way in does not yet.
        bool startShown;
        // Show (from hidden) or Hide (from shown), a few frames, then the other call.
        float expectedFactor;
        bool expectedShown;
    };
    const Case cases[] = {
        {"hide during a show jumps to hidden", false, 0.f, false},
        {"show during a hide jumps to shown", true, 1.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Half a second is 30 frames at 60 fps. The five frames and the tap's two stop well inside
        // it, so the second call does meet a running animation.
        ButtonFixture f(0.5f);
        f.button->SetStateWithNoAnim(c.startShown);
        c.startShown ? f.button->Hide() : f.button->Show();
        f.t.RunFrames(5);
        ASSERT_GT(f.effect->EffectFactor(), 0.f);
        ASSERT_LT(f.effect->EffectFactor(), 1.f);
        EXPECT_EQ(f.TapCounts(), c.startShown);  // the previous clickability holds while animating
        c.startShown ? f.button->Show() : f.button->Hide();
        // Compared exactly and before another frame runs: the crossing call puts the effect
        // straight at its end instead of turning the animation round.
        EXPECT_EQ(f.effect->EffectFactor(), c.expectedFactor);
        EXPECT_EQ(f.button->shown, c.expectedShown);
        // The interrupted animation must be stopped too, or it would go on moving the effect away
        // from the end just set.
        EXPECT_EQ(f.button->RunningRoutineCount(), 0);
        EXPECT_EQ(f.TapCounts(), c.expectedShown);
    }
}

// With no effects to wait for, shown and the clickability change before Show or Hide returns, so
// no frames are run here.
TEST(ButtonControllerTest, ShowWithoutEffectsCompletesInsideTheCall) {
    ButtonFixture f(0.f);
    f.button->Show();
    EXPECT_TRUE(f.button->shown);
    EXPECT_TRUE(f.TapCounts());
    f.button->Hide();
    EXPECT_FALSE(f.button->shown);
    EXPECT_FALSE(f.TapCounts());
}

TEST(ButtonControllerTest, AClickRaisesOnClickedThenTheSoundAndOnlyOnClickedWithoutAHub) {
    for (const bool withHub : {true, false}) {
        ButtonFixture f(0.f, withHub);
        std::vector<std::string> order;
        // Both handlers write to one list, so it records the order across two separate events,
        // which counters could not.
        f.button->OnClicked.Subscribe([&] { order.push_back("clicked"); });
        f.hub.uiEvents->OnUiClickedSound.Subscribe([&] { order.push_back("sound"); });
        f.button->Show();
        f.t.Tap({360.f, 640.f});
        const std::vector<std::string> expected =
            withHub ? std::vector<std::string>{"clicked", "sound"} : std::vector<std::string>{"clicked"};
        EXPECT_EQ(order, expected);
    }
}

TEST(ButtonControllerTest, PressScalesTheTargetImageAndLightsTheBackLightUntilRelease) {
    ButtonFixture f(0.f);
    f.button->Show();
    // A reference to the live transform, so the same name reads the current scale after each press
    // and release.
    const auto& image = f.button->m_button->targetImage->transform();
    f.t.Press({360.f, 640.f});
    EXPECT_EQ(image.LocalScale(), (engine::Vec3{0.95f, 0.95f, 0.95f}));
    EXPECT_TRUE(f.backLight->Enabled());
    f.t.Press({360.f, 640.f});  // still held: the scale is set, not multiplied
    EXPECT_EQ(image.LocalScale(), (engine::Vec3{0.95f, 0.95f, 0.95f}));
    f.t.Release();
    EXPECT_EQ(image.LocalScale(), (engine::Vec3{1.f, 1.f, 1.f}));
    EXPECT_FALSE(f.backLight->Enabled());
}

// ---- the freezer ----

TEST(ButtonFreezerTest, FreezesEndAtTheEarlierDeadlineAndUnfreezeEndsThemAll) {
    struct Case {
        const char* name;
        float first;
        // Given at 0.5 s, so its deadline is 0.5 plus this value. A freeze of 3 s followed by one
        // of 1 s has deadlines at 3.0 and 1.5, and the group is released at 1.5.
        float secondAfterHalfASecond;  // 0: no second freeze
        double unfreezeAt;             // 0: no unfreeze
        double expectedBlockedUntil;   // seconds of real time
    };
    const Case cases[] = {
        {"one freeze", 2.f, 0.f, 0.0, 2.0},
        {"a longer freeze after a shorter one", 1.f, 3.f, 0.0, 1.0},
        {"a shorter freeze after a longer one", 3.f, 1.f, 0.0, 1.5},
        {"unfreeze after a second", 7.f, 0.f, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld t;
        SceneObject& object = t.scene().CreateObject("Group");
        auto& group = object.AddComponent<engine::FadeGroup>();
        auto& freezer = object.AddComponent<ButtonFreezer>();
        freezer._fadeGroup = &group;
        t.RunFrames(1);
        const engine::Nanos start = t.world.Time().RealtimeNanos();
        const auto elapsed = [&] { return engine::NanosToSeconds(t.world.Time().RealtimeNanos() - start); };
        freezer.Freeze(c.first);
        EXPECT_FALSE(group.blocksInput);
        double unblockedAt = -1.0;
        // Runs past the latest deadline of any case, 7 s, so a freeze that was overtaken or ended
        // early still reaches its own deadline while the group is watched.
        while (elapsed() < 8.0) {
            t.RunFrames(1);
            // The tolerance is far smaller than a frame, so the condition holds in one frame and
            // the second freeze is given once.
            if (c.secondAfterHalfASecond > 0.f && std::abs(elapsed() - 0.5) < 1e-9)
                freezer.Freeze(c.secondAfterHalfASecond);
            if (c.unfreezeAt > 0.0 && std::abs(elapsed() - c.unfreezeAt) < 1e-9) freezer.Unfreeze();
            // Keeps the first moment of release only; from then on each frame checks that the
            // group stays released.
            if (group.blocksInput && unblockedAt < 0.0) unblockedAt = elapsed();
            if (unblockedAt >= 0.0) {
                EXPECT_TRUE(group.blocksInput) << "frozen again at " << elapsed();
            }
        }
        EXPECT_NEAR(unblockedAt, c.expectedBlockedUntil, 1e-9);
        // A freeze works through blocksInput alone: the group is neither faded nor marked as not
        // interactable.
        EXPECT_EQ(group.alpha, 1.f);
        EXPECT_TRUE(group.interactable);
    }
}

// ---- the image fade ----

TEST(AlphaImageTest, ShowIsImmediateAndHideFallsByATenthPerFrameThenDisables) {
    struct Case {
        const char* name;
        float startAlpha;
        int framesStillEnabled;  // frames after the starting call during which the image stays enabled
    };
    // From 0.8 the starting call already subtracts once, to 0.7. Six frames take it to 0.1 and the
    // seventh sets 0 and disables the image. 0.05 is less than one step, so it goes to 0 within
    // the call.
    const Case cases[] = {
        {"from 0.8: seven subtractions, then 0", 0.8f, 7},
        {"from 0.05: 0 in the first step", 0.05f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld t;
        SceneObject& object = t.scene().CreateObject("Veil");
        auto& image = object.AddComponent<engine::Image>();
        image.color = {0.f, 0.f, 0.f, c.startAlpha};
        auto& veil = object.AddComponent<AlphaImage>();
        veil.image = &image;
        veil.StartRoutine(veil.AlphaImageAnim(false));
        for (int i = 0; i < c.framesStillEnabled; ++i) {
            EXPECT_TRUE(image.Enabled()) << i;
            EXPECT_GT(image.color.a, 0.f);
            t.RunFrames(1);
        }
        EXPECT_FALSE(image.Enabled());
        EXPECT_EQ(image.color.a, 0.f);
        EXPECT_EQ(image.color.r, 0.f);

        // Showing has to enable the image again after the hide disabled it, and sets 0.8 in the
        // starting call whatever alpha the case began with.
        veil.StartRoutine(veil.AlphaImageAnim(true));
        EXPECT_TRUE(image.Enabled());
        EXPECT_EQ(image.color.a, 0.8f);
    }
}

}  // namespace
