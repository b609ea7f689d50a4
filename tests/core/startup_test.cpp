/*
 * Boots the game in a test harness and checks start-up step by step: the SDK first, then the
 * Loading scene, then the Game scene with its UI, player data and advert services. The fixture
 * builds the game without booting it, so a test can register UI controllers or change settings
 * before it calls Boot and runs frames. Controllers and event handlers append to one global
 * journal, which the fixture clears before each test, and the order tests compare it entry by
 * entry.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/game_under_test.h"
#include "core/base_ui_controller.h"
#include "engine/net/simulated_network.h"
#include "platform/ui.h"
#include "root/game.h"
#include "root/loading_scene.h"
#include "services/orvik_placements.h"

namespace {

using testing::ElementsAre;

std::vector<std::string> g_journal;

engine::SdkStandInConfig InitAfter(int frames) {
    engine::SdkStandInConfig config;
    config.initFrames = frames;
    return config;
}

/// A UI controller that records its steps and what the hub looks like when its Init runs.
class RecordingController : public BaseUiController {
public:
    RecordingController(std::string name, EventManager& hub) : name_(std::move(name)), hub_(hub) {}
    void OnCreate() override { g_journal.push_back(name_ + ":OnCreate"); }
    // The handler captures this, so the controller must still exist whenever LoadLevelNow is
    // raised.
    void Init() override {
        g_journal.push_back(name_ + ":Init");
        // The hub's groups exist by now; OnGameLoaded has not been raised yet.
        hub_.levelEvents->LoadLevelNow.Subscribe([this] { g_journal.push_back(name_ + ":LoadLevelNow"); });
    }
    void Start() override { g_journal.push_back(name_ + ":Start"); }

private:
    std::string name_;
    EventManager& hub_;
};

struct StartupTest : testing::Test {
    // Booted by each test, after it has changed what it needs to.
    // Start-up alone: no level is loaded.
    GameUnderTest t{{.builtInSequence = LevelSequence{}, .boot = false}};
    // Has to stay below t: members are initialised in the order they are declared.
    Game& game = t.game();

    // The template builds a new object each time it is instantiated. Its lambda copies the name
    // but reaches the event hub through this, so it must not outlive the fixture.
    engine::FunctionTemplate MakeController(std::string name) {
        return engine::FunctionTemplate(
            [this, name](engine::Scene& s, engine::SceneObject*) -> engine::SceneObject& {
                engine::SceneObject& root = s.CreateObject(name);
                root.AddComponent<RecordingController>(name, game.Events());
                return root;
            });
    }

    // Runs before the test body, so the OnGameLoaded handler is in place before Boot. Without the
    // clear, the global journal would still hold entries from an earlier test in the same process.
    void SetUp() override {
        g_journal.clear();
        game.Events().OnGameLoaded.Subscribe([] { g_journal.push_back("OnGameLoaded"); });
    }
};

TEST_F(StartupTest, TheSdkIsStartedWithTheApplicationKeyBeforeTheFirstScene) {
    t.Boot();
    EXPECT_TRUE(t.sdk().InitializeCalled());
    EXPECT_EQ(t.sdk().ReceivedConfig().appKey, "inkling-desktop-7f3c2a") << "content/config/app.json";
    EXPECT_EQ(t.sdk().ReceivedConfig().overrideAnalyticSegment, -1);
    EXPECT_EQ(t.sdk().ReceivedConfig().overrideSystemLanguage, engine::OrvikLanguage::English);
    EXPECT_EQ(t.scene().Name(), "Loading");
}

TEST_F(StartupTest, AnSdkReadyOnTheFirstFrameStartsTheLoadOfGameOnceOnThatFrame) {
    t.Boot();
    // Fetched while the Loading scene is current, and not used again once the Game scene has
    // replaced it.
    auto* loadingScene = t.scene().Find("LoadingScene")->GetComponent<LoadingScene>();
    t.RunFrames(1);
    ASSERT_TRUE(loadingScene->loading.Valid());
    // A copy of the operation, so that its completion can be checked after the component's scene
    // is gone.
    const engine::AsyncOp first = loadingScene->loading;
    EXPECT_EQ(t.scene().Name(), "Loading");
    t.RunFrames(1);  // polled again before the scene is replaced: no second load
    EXPECT_EQ(t.scene().Name(), "Game");
    EXPECT_TRUE(first.IsDone());
    t.RunFrames(10);
    EXPECT_EQ(std::count(g_journal.begin(), g_journal.end(), "OnGameLoaded"), 1);
}

TEST_F(StartupTest, ControllersAreCreatedInListOrderInitialisedAfterCreationAndStartedAfterStartUp) {
    engine::FunctionTemplate hud = MakeController("hud");
    engine::FunctionTemplate settings = MakeController("settings");
    // The list takes plain pointers, so both templates must live until start-up has used them.
    // List order decides who goes first: hud runs OnCreate and Init before settings is created.
    game.Ui().uiControllers = {&hud, &settings};
    t.Boot();
    t.RunFrames(3);  // frame 2: the Loader's Start runs start-up
    EXPECT_THAT(g_journal,
                ElementsAre("hud:OnCreate", "hud:Init", "settings:OnCreate", "settings:Init", "OnGameLoaded",
                            "hud:LoadLevelNow", "settings:LoadLevelNow", "hud:Start", "settings:Start"));
}

TEST_F(StartupTest, TheFrameRateIsSixtyAndMultiTouchOffOnceStartUpHasRun) {
    // Set to another value first, so that the 60 below must come from start-up and not from a
    // default.
    t.world().Time().SetTargetFrameRate(30);
    t.Boot();
    t.RunFrames(3);
    EXPECT_EQ(t.world().Time().TargetFrameRate(), 60);
    EXPECT_FALSE(t.input().MultiTouchEnabled());
}

TEST_F(StartupTest, PlayerDataIsReadyBeforeTheUiAndItsHandlersRunFirst) {
    /// A UI controller that looks at the player data from its Init and from a level handler it adds there.
    class PlayerDataProbe : public BaseUiController {
    public:
        PlayerDataProbe(Game& g, engine::SqlitePreferences& prefs) : game_(g), prefs_(prefs) {}
        void Init() override {
            // Counts the stored preferences at the moment the UI is initialised; ten entries show
            // that the player data was written before that.
            g_journal.push_back("keys stored: " + std::to_string(prefs_.Entries().size()));
            // Logs "playing" only if IsActivePlaying was already true when this handler ran, so
            // the entry reveals which handler of OnLevelStarted came first.
            game_.Events().levelEvents->OnLevelStarted.Subscribe(
                [this] { g_journal.push_back(game_.Data().IsActivePlaying ? "playing" : "not playing"); });
        }

    private:
        Game& game_;
        engine::SqlitePreferences& prefs_;
    };
    engine::FunctionTemplate probe([this](engine::Scene& s, engine::SceneObject*) -> engine::SceneObject& {
        engine::SceneObject& root = s.CreateObject("probe");
        root.AddComponent<PlayerDataProbe>(game, t.prefs);
        return root;
    });
    game.Ui().uiControllers = {&probe};
    t.Boot();
    t.RunFrames(3);
    // Raised by hand, because the empty level sequence means start-up loads no level that would
    // raise it.
    game.Events().levelEvents->OnLevelStarted.Raise();
    EXPECT_THAT(g_journal, ElementsAre("keys stored: 10", "OnGameLoaded", "playing"));
}

TEST(Startup, AnSdkThatNeverInitialisesKeepsTheLoadingScene) {
    // The SDK needs a million frames and the test runs 600, so initialisation stays far out of
    // reach.
    GameUnderTest never({.sdk = InitAfter(1'000'000), .builtInSequence = LevelSequence{}});
    never.RunFrames(600);
    EXPECT_EQ(never.scene().Name(), "Loading");
}

TEST_F(StartupTest, StartUpCreatesTheHudThePopUpsAndTheAdvertServices) {
    t.Boot();
    t.RunFrames(4);
    const auto next = engine::ScreenRectOf(t.world(), "NextButton");
    ASSERT_TRUE(next);
    EXPECT_TRUE(engine::ScreenRectOf(t.world(), "NoConnectionOkButton"));
    // The pop-up's button already has a place on the screen but is hidden: start-up creates the
    // pop-up without showing it.
    EXPECT_FALSE(engine::ScreenRectOf(t.world(), "NoConnectionOkButton")->visible);
    EXPECT_NE(t.scene().Find("Connection Checker"), nullptr);

    // A hint request through the wiring: the ping of the simulated network, an advert ready at once, the
    // failed-level report of the hint advert's start.
    t.journal.Clear();
    game.Ads().RequestReward(OrvikReward::HINT, [](bool) {});
    t.RunFrames(10);
    // The harness's own journal, separate from g_journal. It was cleared just before the request,
    // so these four events belong to the hint advert alone.
    EXPECT_THAT(t.journal.Names("AdEvents"),
                ElementsAre("AdEvents.PingStarted", "AdEvents.PingResolved",
                            "AdEvents.OnHintRewardVideoStarted", "AdEvents.EndWaitingForAd"));
    ASSERT_FALSE(t.sdk().Analytics().empty());
    EXPECT_EQ(t.sdk().Analytics().back().call, "level_failed");
    // The reference cast throws std::bad_cast if the host runs on another kind of network, which
    // fails the test.
    auto& network = dynamic_cast<engine::SimulatedNetwork&>(t.host().Network());
    EXPECT_EQ(network.PingedAddresses(), std::vector<std::string>{"127.0.0.1"});
}

}  // namespace
