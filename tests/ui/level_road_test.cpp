// The road from level to level on the running game: start-up, a win, the next button, an interstitial
// where one is due, the next level.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "common/hub_journal.h"
#include "common/temp_store.h"
#include "common/ui_test_world.h"
#include "core/composition.h"
#include "engine/assets/asset_loader_impl.h"
#include "engine/assets/level_sequence_file.h"
#include "engine/net/simulated_network.h"
#include "engine/sdk/sdk_standin.h"
#include "engine/system/host_system_services.h"
#include "levels/level_components.h"
#include "ui/button_controller.h"

namespace {

TEST(LevelRoadTest, TheNextButtonLeadsFromLevelToLevelWithInterstitialsFromLevelFourOn) {
    const std::string content = (std::filesystem::path(INKLING_SOURCE_DIR) / "content").string();
    UiTestWorld t;
    engine::SdkStandInConfig sdkConfig;
    sdkConfig.ads["ad_interstitial_afterLevel"] = {.availableAfterSeconds = 0.0, .lengthSeconds = 1.0};
    engine::SdkStandIn sdk(t.world.Time(), sdkConfig);
    engine::SimulatedNetwork network(t.world.Time(), {});
    engine::HostSystemServices system(engine::SystemLanguage::English, "test.app",
                                      engine::UrlOpening::LogOnly, t.log);
    TempStore store;
    t.loop.AddFrameBeginHook(engine::FramePhase::Device, [&] { sdk.Tick(); });
    engine::ComponentRegistry components;
    engine::AssetLoaderImpl assets(t.world, content, components,
                                   engine::AssetLoaderImpl::Completion::NextFrame);
    GameSettings settings;
    std::vector<std::string> keys;
    std::string error;
    ASSERT_TRUE(engine::ReadLevelSequenceFile(content, keys, error)) << error;
    for (auto& key : keys) settings.builtInSequence.listOfLevels.push_back(engine::AssetReference{key});
    Game game({t.world, sdk, network, system, store.prefs, &assets, &components}, settings);
    assets.Initialize();
    HubJournal journal(t.world.Time());
    game.Events().SetObserver(&journal);
    game.Boot();
    t.RunUntil([&] { return journal.Count("LevelEvents.OnLevelStarted") == 1; }, 600);
    ASSERT_EQ(journal.Count("LevelEvents.OnLevelStarted"), 1);

    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        game.Events().levelEvents->OnLevelWon.Raise();  // as the stroke judge announces a win
        const double won = journal.LastTime("LevelEvents.OnLevelWon");
        auto* next = t.world.ActiveScene().Find("LevelHud/NextButtonGroup/NextButton");
        ASSERT_NE(next, nullptr);
        auto& button = *next->GetComponent<ButtonController>();
        t.RunUntil([&] { return button.shown; }, 600);
        ASSERT_TRUE(button.shown);
        EXPECT_GE(engine::NanosToSeconds(t.world.Time().RealtimeNanos()) - won, 1.5);
        const auto rect = engine::ScreenRectOf(t.world, "NextButton");
        ASSERT_TRUE(rect && rect->visible);
        t.Tap(rect->screenRect.Center());
        t.RunUntil([&] { return journal.Count("LevelEvents.OnLevelStarted") == level + 1; }, 600);
        EXPECT_EQ(journal.Count("LevelEvents.OnLevelStarted"), level + 1);
        EXPECT_EQ(journal.Count("LevelEvents.OnLevelFinished"), level);
        // Leaving level 4: the win has advanced the shown number to 5, so the first interstitial is due.
        EXPECT_EQ(journal.Count("AdEvents.OnInterstitialStarted"), level >= 4 ? level - 3 : 0);
    }
    EXPECT_EQ(game.Data().LevelShowNumber(), 6);
    const auto* caption =
        t.world.ActiveScene().Find("LevelHud/TopBar/LevelCaption")->GetComponent<engine::Text>();
    EXPECT_EQ(caption->text, "level_caption 6");  // no string table in this test: the id stands in
}

}  // namespace
