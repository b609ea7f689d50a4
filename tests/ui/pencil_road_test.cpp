// The pencil selection on the running game: a run whose remote configuration switches pencils off gets
// them from the settings menu's debug toggle, and a pencil chosen in the menu is the one that draws.
#include <gtest/gtest.h>

#include "common/game_under_test.h"
#include "gameplay/pencil.h"

namespace {

TEST(PencilRoad, TheDebugToggleBringsEveryPencilToARunThatHadThemSwitchedOff) {
    engine::SdkStandInConfig sdkConfig = SdkReadyAtOnce();
    sdkConfig.remoteConfig.pencil_state = 0;
    GameUnderTest t({.sdk = sdkConfig});
    ASSERT_TRUE(t.RunUntilLevelStarted(1));
    t.RunFrames(2);
    const auto visible = [&](const char* name) {
        const auto rect = engine::ScreenRectOf(t.world(), name);
        return rect && rect->visible;
    };
    Pencil& pencil = *t.scene().Find("Trail/Pencil")->GetComponent<Pencil>();
    EXPECT_FALSE(visible("PencilButton"));
    EXPECT_FALSE(pencil.Owner().ActiveSelf());

    ASSERT_TRUE(t.TapElement("SettingsButton"));
    t.RunFrames(20);
    ASSERT_TRUE(t.TapElement("DebugButton"));
    EXPECT_TRUE(visible("PencilButton"));
    EXPECT_TRUE(pencil.Owner().ActiveSelf());
    EXPECT_EQ(t.game().Data().SavedFreePencils(), "0 1 2 3 4 5");

    t.RunFrames(20);
    ASSERT_TRUE(t.TapElement("PencilButton"));
    t.RunFrames(10);
    ASSERT_TRUE(t.TapElement("PencilItem5"));
    EXPECT_EQ(pencil.spriteView->sprite, t.game().Config().pencilConfigs[5].pencilInGame);
    EXPECT_EQ(t.prefs.GetInt("Pencil", -1), 5);
    EXPECT_EQ(t.journal.Count("AdEvents.PingStarted"), 0) << "unlocked: no advert";
}

}  // namespace
