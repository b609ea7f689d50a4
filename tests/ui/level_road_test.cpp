// The road from level to level on the running game: start-up, a win, the next button, an interstitial
// where one is due, the next level.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/game_under_test.h"
#include "ui/button_controller.h"

namespace {

TEST(LevelRoadTest, TheNextButtonLeadsFromLevelToLevelWithInterstitialsFromLevelFourOn) {
    engine::SdkStandInConfig sdkConfig = SdkReadyAtOnce();
    sdkConfig.ads["ad_interstitial_afterLevel"] = {.availableAfterSeconds = 0.0, .lengthSeconds = 1.0};
    sdkConfig.rateAllowed = false;  // the rating pop-up of level 3 would cover the next button
    GameUnderTest t({.sdk = sdkConfig});
    HubJournal& journal = t.journal;
    ASSERT_TRUE(t.RunUntilLevelStarted(1));

    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        t.Level().OnLevelWon.Raise();  // as the stroke judge announces a win
        const double won = journal.LastTime("LevelEvents.OnLevelWon");
        auto* next = t.scene().Find("LevelHud/NextButtonGroup/NextButton");
        ASSERT_NE(next, nullptr);
        auto& button = *next->GetComponent<ButtonController>();
        t.RunUntil([&] { return button.shown; }, 600);
        ASSERT_TRUE(button.shown);
        EXPECT_GE(t.Seconds() - won, 1.5);
        ASSERT_TRUE(t.TapElement("NextButton"));
        t.RunUntilLevelStarted(level + 1);
        EXPECT_EQ(journal.Count("LevelEvents.OnLevelStarted"), level + 1);
        EXPECT_EQ(journal.Count("LevelEvents.OnLevelFinished"), level);
        // Leaving level 4: the win has advanced the shown number to 5, so the first interstitial is due.
        EXPECT_EQ(journal.Count("AdEvents.OnInterstitialStarted"), level >= 4 ? level - 3 : 0);
    }
    EXPECT_EQ(t.game().Data().LevelShowNumber(), 6);
    const auto* caption = t.scene().Find("LevelHud/TopBar/LevelCaption")->GetComponent<engine::Text>();
    EXPECT_EQ(caption->text, "Level 6");
}

}  // namespace
