// The debug panel on the whole game: shown by the settings menu's debug toggle, the slider picking a
// displayed level, the arrows stepping without wrapping, and the banner hidden while the content shows.
#include <gtest/gtest.h>

#include <string>

#include "common/game_under_test.h"
#include "core/data_manager.h"
#include "ui/debug_ui_controller.h"
#include "ui/slider_controller.h"

namespace {

struct DebugRun {
    GameUnderTest t;
    DataManager& data = t.game().Data();

    /// A run on a store that holds displayed level `startLevel` at lap `lap`.
    explicit DebugRun(int startLevel = 1, int lap = 0) : t({.boot = false}) {
        t.prefs.SetInt(DataManager::LevelKey, startLevel - 1);
        t.prefs.SetInt(DataManager::LevelShowKey, startLevel);
        t.prefs.SetInt(DataManager::LapKey, lap);
        t.Boot();
        t.RunUntilLevelStarted(1);
    }
    engine::SceneObject& Find(const std::string& path) {
        return *t.scene().Find("LevelHud/DebugPanel/" + path);
    }
    SliderController& Slider() { return *Find("DebugMenu/DebugSlider").GetComponent<SliderController>(); }
    std::string Number() { return Find("DebugMenu/DebugLevelNumber").GetComponent<engine::Text>()->text; }
    bool Shown() { return Find("DebugMenu").ActiveInHierarchy(); }
    void Toggle() { t.game().Events().debugEvents->OnDebugClicked.Raise(true); }
    /// The key of the level in play, and how often a level has been loaded at once.
    std::string Playing() { return t.game().Levels().CurrentLevelKey(); }
    int Loads() { return t.journal.Count("LevelEvents.LoadLevelNow"); }
};

TEST(DebugPanel, HiddenItFollowsLevelStartsWithoutTouchingThePosition) {
    DebugRun run(5, 2);
    EXPECT_FALSE(run.Shown());
    EXPECT_EQ(run.Slider().MinValue(), 1.f);
    EXPECT_EQ(run.Slider().MaxValue(), static_cast<float>(run.data.LevelsCount));
    EXPECT_EQ(run.Slider().Value(), 5.f);
    EXPECT_EQ(run.Number(), "5");
    run.Slider().SetValue(9.f);  // as a level start sets it
    EXPECT_EQ(run.data.LevelIndex(), 4);
    EXPECT_EQ(run.data.Lap(), 2);
}

TEST(DebugPanel, TheSliderPicksATruncatedLevelAndItsReleaseLoadsIt) {
    DebugRun run(1, 3);
    run.Toggle();
    ASSERT_TRUE(run.Shown());
    int notified = 0;
    run.Slider().DragMoved.Subscribe([&](float) { ++notified; });
    run.Slider().slider->wholeNumbers = false;  // a template's choice; the panel truncates either way
    const std::string before = run.Playing();
    run.Slider().SetValue(7.9f);
    EXPECT_EQ(notified, 2) << "7.9, then the 7 the panel sets back";
    run.Slider().SetValue(7.f);  // the value it has notifies nothing
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(run.data.LevelShowNumber(), 7);
    EXPECT_EQ(run.data.LevelIndex(), 6);
    EXPECT_EQ(run.data.Lap(), 0);
    EXPECT_EQ(run.Number(), "7");
    EXPECT_EQ(run.Slider().Value(), 7.f) << "set back to the whole level number";
    EXPECT_EQ(run.Loads(), 1) << "only the start-up's load so far";
    EXPECT_EQ(run.Playing(), before);

    // A press on the slider where it reads 12.5, and its release: the release loads level 12.
    const auto rect = engine::ScreenRectOf(run.t.world(), "DebugSlider");
    ASSERT_TRUE(rect && rect->visible);
    run.t.Tap({rect->screenRect.x + rect->screenRect.width * (11.5f / (run.Slider().MaxValue() - 1.f)),
               rect->screenRect.Center().y});
    EXPECT_EQ(run.data.LevelShowNumber(), 12);
    EXPECT_EQ(run.Loads(), 2);
    run.t.RunFrames(2);
    EXPECT_EQ(run.t.game().Levels().CurrentLevelPosition(), 11);
}

TEST(DebugPanel, TheArrowsStepOneLevelAndNeverWrap) {
    struct Case {
        int start;  // 0: the last level
        const char* button;
        int shownAfter;  // 0: the last level
    };
    const Case cases[] = {
        {1, "DebugLeftButton", 1},
        {5, "DebugRightButton", 6},
        {5, "DebugLeftButton", 4},
        {0, "DebugRightButton", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.start));
        DebugRun probe;
        const int last = probe.data.LevelsCount;
        DebugRun run(c.start ? c.start : last);
        run.Toggle();
        ASSERT_TRUE(run.t.TapElement(c.button));
        const int expected = c.shownAfter ? c.shownAfter : last;
        EXPECT_EQ(run.data.LevelShowNumber(), expected);
        EXPECT_EQ(run.data.LevelIndex(), expected - 1);
        EXPECT_EQ(run.Loads(), 2) << "loaded at once";
        run.t.RunFrames(2);
        EXPECT_EQ(run.t.game().Levels().CurrentLevelPosition(), expected - 1);
        EXPECT_EQ(run.Number(), std::to_string(expected)) << "the start set the number";
    }
}

TEST(DebugPanel, EachToggleFlipsTheContentAndTheBannerGoesWhileItShows) {
    DebugRun run;
    run.t.sdk().ShowBanner();
    run.Toggle();
    EXPECT_TRUE(run.Shown());
    EXPECT_FALSE(run.t.sdk().BannerShown());
    run.t.game().Events().debugEvents->OnDebugClicked.Raise(false);  // whatever the event says
    EXPECT_FALSE(run.Shown());
    EXPECT_TRUE(run.t.sdk().BannerShown());
}

}  // namespace
