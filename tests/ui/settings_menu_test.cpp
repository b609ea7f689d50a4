// The settings menu, tapped by name as automation does: the burger's slide and turn frame by frame, the
// toggles, the consent button, the debug toggle, closing at a level's end and the special levels' hook.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/fake_sdk.h"
#include "common/hub_journal.h"
#include "common/test_player_data.h"
#include "common/ui_test_world.h"
#include "core/data_manager.h"
#include "core/event_manager.h"
#include "platform/render.h"
#include "ui/settings_menu_template.h"
#include "ui/settings_ui_controller.h"

namespace {

using engine::ConsentApplicability;
using testing::ElementsAre;

struct MenuFixture {
    UiTestWorld t;  // 720 x 1280: a canvas unit is a pixel
    EventManager hub;
    TestPlayerData player{hub};
    DataManager& data = player.data;
    HubJournal journal{t.world.Time()};
    FakeSdk sdk{t.world.Time()};
    engine::FunctionTemplate tmpl{SettingsMenuTemplate({.events = hub, .data = data, .sdk = sdk})};
    engine::SceneObject* root = nullptr;
    SettingsUiController* menu = nullptr;

    /// `beforeInit` runs on the built screen before its controller's Init, as the template's state then.
    explicit MenuFixture(ConsentApplicability consent = ConsentApplicability::No,
                         const std::function<void(MenuFixture&)>& beforeInit = {}) {
        t.world.LoadScene("Game");
        t.AddDispatcher();
        hub.Init();
        data.Init(false);
        sdk.consent = consent;
        root = &t.world.Instantiate(tmpl);
        menu = root->GetComponent<SettingsUiController>();
        if (beforeInit) beforeInit(*this);
        menu->Init();
        hub.SetObserver(&journal);
        t.RunFrames(1);
    }
    engine::SceneObject& Find(const char* path) { return *root->Find(path); }
    float GroupY() {
        return Find("SettingsButtonGroup").GetComponent<engine::RectTransform>()->anchoredPosition.y;
    }
    float Angle() {
        return Find("SettingsButtonPlace/SettingsButton").transform().LocalRotation().ZDegrees();
    }
    const engine::Sprite* Look(const char* button) {
        std::string path = std::string("SettingsButtonGroup/") + button;
        return Find(path.c_str()).GetComponent<engine::Image>()->sprite.get();
    }
    ButtonController& Controller(const char* button) {
        std::string path = std::string("SettingsButtonGroup/") + button;
        return *Find(path.c_str()).GetComponent<ButtonController>();
    }
    /// Taps the element, which must be on the screen and take the tap.
    void Tap(const char* name) {
        const auto rect = engine::ScreenRectOf(t.world, name);
        ASSERT_TRUE(rect && rect->takesTaps) << name;
        t.Tap(rect->screenRect.Center());
    }
    /// Opens the menu and lets the slide end.
    void Open() {
        Tap("SettingsButton");
        t.RunFrames(30);
    }
};

/// The column's y and the burger's angle after each frame of a slide, from the frame of the tap on.
struct Track {
    std::vector<float> y;
    std::vector<float> angle;
};
Track TapAndTrack(MenuFixture& f, int frames) {
    Track track;
    f.Tap(
        "SettingsButton");  // the click comes in the second frame; both routines take their first step there
    for (int i = 0; i < frames; ++i) {
        track.y.push_back(f.GroupY());
        track.angle.push_back(f.Angle());
        f.t.RunFrames(1);
    }
    return track;
}

void ExpectAngles(const std::vector<float>& seen, const std::vector<float>& expected) {
    ASSERT_GE(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        const float want = i < expected.size() ? expected[i] : expected.back();
        EXPECT_NEAR(seen[i], want, 1e-3f) << "frame " << i;
    }
}

TEST(SettingsMenu, TheColumnSlidesInWholeStepsOf60PastItsTargetAndBackAndTheBurgerTurnsOneWay) {
    struct Case {
        const char* name;
        ConsentApplicability consent;
        bool debugHidden;  // a button hidden before Init is not counted
        int steps;         // opening: 200 per counted button and 50, in steps of 60 until not above it + 1
    };
    const Case cases[] = {
        {"four buttons: 850 units in 15 steps", ConsentApplicability::No, false, 15},
        {"five with the consent button: 1050 in 18", ConsentApplicability::Yes, false, 18},
        {"three: 650 in 11, 10 past", ConsentApplicability::No, true, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuFixture f(c.consent, [&](MenuFixture& m) {
            if (c.debugHidden) m.Find("SettingsButtonGroup/DebugButton").SetActive(false);
        });
        const float start = f.GroupY();
        EXPECT_NEAR(f.Angle(), 0.f, 1e-6f);

        Track open = TapAndTrack(f, 25);
        for (size_t i = 0; i < open.y.size(); ++i) {
            const int step = std::min(static_cast<int>(i) + 1, c.steps);
            EXPECT_FLOAT_EQ(open.y[i], start - 60.f * static_cast<float>(step)) << "frame " << i;
        }
        ExpectAngles(open.angle, {20, 40, 60, 80, 100, 120, 140, 160, 150});

        Track close = TapAndTrack(f, 25);
        for (size_t i = 0; i < close.y.size(); ++i) {
            const int step = std::min(static_cast<int>(i) + 1, c.steps);
            EXPECT_FLOAT_EQ(close.y[i], start - 60.f * static_cast<float>(c.steps - step)) << "frame " << i;
        }
        ExpectAngles(close.angle, {170, 190, 210, 230, 250, 270, 290, 310, 0});
        EXPECT_EQ(f.GroupY(), start);  // exactly home
    }
}

TEST(SettingsMenu, ClosedItsButtonsAreAboveTheScreenAndOpenTheyTakeTaps) {
    MenuFixture f;
    for (const char* name : {"SoundButton", "MusicButton", "VibroButton", "DebugButton"})
        EXPECT_FALSE(engine::ScreenRectOf(f.t.world, name)->visible) << name;
    EXPECT_TRUE(engine::ScreenRectOf(f.t.world, "SettingsButton")->takesTaps);
    f.Open();
    const engine::Rect burger = engine::ScreenRectOf(f.t.world, "SettingsButton")->screenRect;
    float above = burger.y;
    for (const char* name : {"SoundButton", "MusicButton", "VibroButton", "DebugButton"}) {
        const auto rect = engine::ScreenRectOf(f.t.world, name);
        EXPECT_TRUE(rect->takesTaps) << name;
        // A column under the burger, top to bottom, clear of it.
        EXPECT_LT(rect->screenRect.y + rect->screenRect.height, above) << name;
        above = rect->screenRect.y;
    }
}

TEST(SettingsMenu, ATapOnTheBurgerWhileTheColumnMovesIsIgnored) {
    MenuFixture f;
    const float start = f.GroupY();
    f.Tap("SettingsButton");
    f.t.RunFrames(2);
    f.Tap("SettingsButton");  // mid-slide: ignored, the turn is not started again either
    Track rest;
    for (int i = 0; i < 20; ++i) {
        rest.angle.push_back(f.Angle());
        f.t.RunFrames(1);
    }
    ExpectAngles(rest.angle, {100, 120, 140, 160, 150});
    EXPECT_FLOAT_EQ(f.GroupY(), start - 900.f);                  // open, the slide undisturbed
    EXPECT_EQ(f.journal.Count("UiEvents.OnUiClickedSound"), 2);  // both taps still click
    f.Tap("SettingsButton");                                     // at rest now: it closes
    f.t.RunFrames(30);
    EXPECT_EQ(f.GroupY(), start);
}

TEST(SettingsMenu, ALevelsEndClosesAnOpenMenuButNotOneStillSlidingOut) {
    {
        MenuFixture f;
        const float start = f.GroupY();
        f.Open();
        f.hub.levelEvents->OnLevelFinished.Raise();
        EXPECT_FLOAT_EQ(f.GroupY(), start - 900.f + 60.f);  // the closing slide's first step
        EXPECT_NEAR(f.Angle(), 170.f, 1e-3f);
        f.t.RunFrames(30);
        EXPECT_EQ(f.GroupY(), start);
        EXPECT_NEAR(f.Angle(), 0.f, 1e-6f);
    }
    {
        MenuFixture f;
        const float start = f.GroupY();
        f.Tap("SettingsButton");
        f.t.RunFrames(3);
        f.hub.levelEvents->OnLevelFinished.Raise();  // still opening: not yet open, so nothing to close
        f.t.RunFrames(30);
        EXPECT_FLOAT_EQ(f.GroupY(), start - 900.f);
        EXPECT_NEAR(f.Angle(), 150.f, 1e-3f);
    }
}

TEST(SettingsMenu, EachToggleWritesItsSettingRaisesItsEventAndShowsItsLook) {
    struct Case {
        const char* button;
        const char* event;
        bool (DataManager::*get)() const;
    };
    const Case cases[] = {
        {"SoundButton", "SettingsEvents.SoundStateChanged", &DataManager::IsSoundOn},
        {"MusicButton", "SettingsEvents.MusicStateChanged", &DataManager::IsMusicOn},
        {"VibroButton", "SettingsEvents.VibroStateChanged", &DataManager::IsVibroOn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        MenuFixture f;
        ButtonController& toggle = f.Controller(c.button);
        ASSERT_NE(toggle.onStateSprite, toggle.offStateSprite);
        EXPECT_EQ(f.Look(c.button), toggle.onStateSprite.get());  // a fresh player: on
        f.Open();
        f.journal.Clear();
        f.Tap(c.button);
        EXPECT_FALSE((f.data.*c.get)());
        EXPECT_EQ(f.Look(c.button), toggle.offStateSprite.get());
        f.Tap(c.button);
        EXPECT_TRUE((f.data.*c.get)());
        EXPECT_EQ(f.Look(c.button), toggle.onStateSprite.get());
        // Each tap: the setting's event through the setter, then the button's click.
        EXPECT_THAT(f.journal.Names(),
                    ElementsAre(c.event, "UiEvents.OnUiClickedSound", c.event, "UiEvents.OnUiClickedSound"));
    }
}

TEST(SettingsMenu, TheMenuStartsClosedShowingTheStoredSettings) {
    MenuFixture f(ConsentApplicability::No, [](MenuFixture& m) {
        m.data.SetIsSoundOn(false);
        m.data.SetIsVibroOn(false);
    });
    EXPECT_EQ(f.Look("SoundButton"), f.Controller("SoundButton").offStateSprite.get());
    EXPECT_EQ(f.Look("MusicButton"), f.Controller("MusicButton").onStateSprite.get());
    EXPECT_EQ(f.Look("VibroButton"), f.Controller("VibroButton").offStateSprite.get());
}

TEST(SettingsMenu, TheDebugToggleRaisesItsNewStateOnEachTap) {
    MenuFixture f;
    f.Open();
    f.Tap("DebugButton");
    f.Tap("DebugButton");
    const auto raised = f.journal.Named("DebugEvents.OnDebugClicked");
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_TRUE(raised[0].arg.boolean);
    EXPECT_FALSE(raised[1].arg.boolean);
    EXPECT_FALSE(f.menu->isDebugEnabled);
}

TEST(SettingsMenu, TheConsentButtonIsThereOnlyWhereConsentRulesApplyAndOpensTheConsentForm) {
    for (const auto& [consent, shown] :
         std::vector<std::pair<ConsentApplicability, bool>>{{ConsentApplicability::Yes, true},
                                                            {ConsentApplicability::No, false},
                                                            {ConsentApplicability::Unknown, false}}) {
        SCOPED_TRACE(static_cast<int>(consent));
        MenuFixture f(consent);
        EXPECT_EQ(f.Find("SettingsButtonGroup/GdprButton").ActiveSelf(), shown);
        f.Open();
        EXPECT_EQ(engine::ScreenRectOf(f.t.world, "GdprButton")->takesTaps, shown);
        if (shown) {
            f.Tap("GdprButton");
            EXPECT_EQ(f.sdk.consentRevocations, 1);
        }
        // Decided once: a later answer changes nothing this run.
        f.sdk.consent = ConsentApplicability::Yes;
        f.t.RunFrames(2);
        EXPECT_EQ(f.Find("SettingsButtonGroup/GdprButton").ActiveSelf(), shown);
    }
}

TEST(SettingsMenu, SpecialLevelActionsHidesTheBurgerUntilTheLevelFinishesAndGivesTheWorldPointUnderIt) {
    MenuFixture f;
    auto& camera = f.t.scene().CreateObject("Main Camera").AddComponent<engine::Camera>();
    EXPECT_EQ(SettingsUiController::SettingsUiControllerStatic.Get(), f.menu);
    engine::SceneObject& place = f.Find("SettingsButtonPlace");
    const engine::Vec2 screen = place.GetComponent<engine::RectTransform>()->ScreenPosition();
    const engine::Vec2 point = f.menu->SpecialLevelActions();
    const engine::Vec3 expected = camera.ScreenToWorldPoint({screen.x, screen.y, 0.f});
    EXPECT_FLOAT_EQ(point.x, expected.x);
    EXPECT_FLOAT_EQ(point.y, expected.y);
    EXPECT_FALSE(place.ActiveSelf());
    EXPECT_FALSE(engine::ScreenRectOf(f.t.world, "SettingsButton")->visible);
    f.hub.levelEvents->OnLevelFinished.Raise();
    EXPECT_TRUE(place.ActiveSelf());
    // Once per call: the next level's end leaves the burger as it finds it.
    place.SetActive(false);
    f.hub.levelEvents->OnLevelFinished.Raise();
    EXPECT_FALSE(place.ActiveSelf());
}

}  // namespace
