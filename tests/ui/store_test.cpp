// The store panels and the balance display in each of the four store modes: which panel the display's
// button opens, the panel's and the curtain's fades, a rewarded item's reward (added once, to the right
// balance, shown while the panel is open), the item's waiting look, the display's visibility by the shown
// level number, and mode none's choice of what it shows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fake_sdk.h"
#include "common/hub_journal.h"
#include "common/test_player_data.h"
#include "common/ui_test_world.h"
#include "core/currency_service.h"
#include "core/data_manager.h"
#include "core/event_manager.h"
#include "core/hints_service.h"
#include "engine/system/host_system_services.h"
#include "levels/config_manager.h"
#include "services/ads_controller.h"
#include "ui/balance_display_template.h"
#include "ui/currency_ui.h"
#include "ui/reward_in_store.h"
#include "ui/store_manager.h"
#include "ui/stores_template.h"

namespace {

// The panels' names under the stores holder. TopCurtain is left out because it belongs to
// whichever panel is open and is checked by itself.
const char* const kPanels[] = {"HintsStore", "CoinsStore1", "CoinsStore2"};

// What a test sets up before the display and the store manager are initialised. Level 3 is the
// default because with a store the display is hidden at levels 1 and 2, and a tap on its button
// would then fail.
struct Start {
    StoreMode mode = StoreMode::hints;
    int32_t hints = 0;
    int32_t coins = 0;
    int32_t shownLevel = 3;
};

/// The balance display and the store panels made and initialised as start-up does, in one store mode.
struct StoreFixture {
    // Members are built in this order and destroyed in reverse, and the later ones are given
    // references to earlier ones: ads takes hub, data, sdk and the world, and stores takes nearly
    // all of them. Put a new member after everything its initialiser names.
    UiTestWorld t;
    EventManager hub;
    TestPlayerData player{hub};
    DataManager& data = player.data;
    HintsService hints{player.store.prefs};
    CurrencyService coins{player.store.prefs};
    HubJournal journal{t.world.Time()};
    FakeSdk sdk{t.world.Time()};
    engine::HostSystemServices system{engine::SystemLanguage::English, "test.app",
                                      engine::UrlOpening::LogOnly, t.log};
    LevelSequence builtIn;
    ConfigManager config{{.sdk = sdk,
                          .dataManager = data,
                          .system = system,
                          .errorLog = t.log,
                          .random = t.random,
                          .builtInLevelSequence = builtIn,
                          .pencilConfigs = {}}};
    AdsController ads{{.eventManager = hub, .dataManager = data, .sdk = sdk, .world = t.world}};
    // The amounts differ by currency, 3 for hints and 100 for coins, so a reward added to the
    // wrong balance shows in the numbers. CoinsStore2 sells both, which lets a test reward a
    // currency that its panel does not display.
    StoresConfig items{.HintsStore = {{3, RewardInStoreType::hints}},
                       .CoinsStore1 = {{100, RewardInStoreType::coins}},
                       .CoinsStore2 = {{100, RewardInStoreType::coins}, {3, RewardInStoreType::hints}}};
    engine::FunctionTemplate storesTemplate{
        StoresHolderTemplate({.events = hub, .sdk = sdk, .items = items})};
    engine::FunctionTemplate displayTemplate{BalanceDisplayTemplate(
        {.events = hub, .data = data, .hints = hints, .currency = coins, .config = config})};
    Managers::StoreManager stores{{.eventManager = hub,
                                   .dataManager = data,
                                   .adsController = ads,
                                   .configManager = config,
                                   .hintsService = hints,
                                   .currencyService = coins,
                                   .storesHolder = storesTemplate,
                                   .world = t.world}};
    engine::SceneObject* display = nullptr;

    // The order matters: the mode, the shown level and the balances are in place before the
    // display and the store manager are initialised, so both start from the values the test asked
    // for. The hub and the data come before the parts that use them.
    explicit StoreFixture(Start start) {
        sdk.gameConfig.shop_mode = static_cast<int32_t>(start.mode);
        sdk.rewardedFrom = 0.0;  // an advert is ready as soon as the check answers
        t.world.LoadScene("Game");
        t.AddDispatcher();
        hub.Init();
        data.Init(false);
        data.SetLevelShowNumber(start.shownLevel);
        // A zero balance makes no Add call at all, so the service stays as it is for a new player.
        if (start.hints) hints.Add(start.hints);
        if (start.coins) coins.Add(start.coins);
        ads.Init();
        display = &t.world.Instantiate(displayTemplate);
        display->GetComponent<CurrencyUI>()->Init();
        stores.Init();
        // The journal listens only from here on, so the events of start-up stay out of it and a
        // test can compare the whole list of what its own tap raised.
        hub.SetObserver(&journal);
        t.RunFrames(1);
    }

    // The holder's root object. The panels and TopCurtain are looked up below it by name, which is
    // why Group and Alpha serve for both.
    engine::SceneObject& Stores() { return stores._stores->Owner(); }
    engine::FadeGroup& Group(const std::string& panel) {
        return *Stores().Find(panel)->GetComponent<engine::FadeGroup>();
    }
    float Alpha(const std::string& panel) { return Group(panel).alpha; }
    float DisplayAlpha() { return display->GetComponent<engine::FadeGroup>()->alpha; }
    // Each balance group has its own child called StoreButton, so the path has to go through the
    // group to get the right one.
    engine::SceneObject& Chip(const char* group) {
        return *display->Find(std::string(group) + "/StoreButton");
    }
    std::string ChipCount(const char* group) {
        return Chip(group).Find("StoreButtonCount")->GetComponent<engine::Text>()->text;
    }
    std::string PanelCount(const std::string& panel) {
        return Stores().Find(panel + "/StoreBalance/StoreBalanceCount")->GetComponent<engine::Text>()->text;
    }
    // The index is the item's place in its panel's list in items: tile 1 of CoinsStore2 is the one
    // that gives 3 hints.
    RewardInStore& Item(const std::string& panel, int i) {
        return *Stores().Find(panel + "/StoreTile" + std::to_string(i))->GetComponent<RewardInStore>();
    }
    // Both objects are checked, so a half-made switch, with the two looks on together, does not
    // count as waiting.
    bool Waiting(const std::string& panel, int i) {
        RewardInStore& item = Item(panel, i);
        return item.loadingStateObjects->ActiveSelf() && !item.defaultStateObjects->ActiveSelf();
    }
    /// Taps the element, which must take the tap now.
    void Tap(const std::string& name) {
        const auto rect = engine::ScreenRectOf(t.world, name);
        // The assertion checks that the element was found before reading it. When it fails it
        // leaves this helper without tapping, but the calling test goes on to its next line.
        ASSERT_TRUE(rect && rect->takesTaps) << name;
        t.Tap(rect->screenRect.Center());
    }
    // A name that is not found counts as not visible, so this can be asked about any element.
    bool Visible(const std::string& name) {
        const auto rect = engine::ScreenRectOf(t.world, name);
        return rect && rect->visible;
    }
    // The fade ends ten frames after the tap: the tap makes the first addition, nine frames make
    // the others, and the tenth sets the exact end and lets the panel take input. Twelve frames
    // leave two to spare, so the panel's items can be tapped on return.
    void OpenStore() {
        Tap("StoreButton");
        t.RunFrames(12);
    }
};

TEST(StorePanels, TheDisplaysButtonOpensTheModesPanelOverTheCurtain) {
    struct Case {
        StoreMode mode;
        const char* panel;
        const char* chip;
        const char* balance;  // what the panel's label shows: the mode's currency
    };
    const Case cases[] = {
        {StoreMode::hints, "HintsStore", "HintsBalance", "2"},
        {StoreMode::coins1, "CoinsStore1", "CoinsBalance", "40"},
        {StoreMode::coins2, "CoinsStore2", "CoinsBalance", "40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        // The two balances differ, so the panel's label tells which currency it reads: "2" can
        // only be hints and "40" only coins.
        StoreFixture f({.mode = c.mode, .hints = 2, .coins = 40});
        EXPECT_TRUE(f.Chip(c.chip).ActiveInHierarchy());
        f.Tap("StoreButton");
        // The whole list is compared, so this also fixes the order, the store's event before the
        // click sound, and that neither is raised twice.
        EXPECT_EQ(f.journal.Names("UiEvents."),
                  (std::vector<std::string>{"UiEvents.OpenStore", "UiEvents.OnUiClickedSound"}));
        EXPECT_EQ(f.Alpha("TopCurtain"), 1.f) << "the curtain is up after its first step";
        // The first addition of 0.1 is made within the tap, not a frame later.
        EXPECT_NEAR(f.Alpha(c.panel), 0.1f, 1e-6f);
        f.t.RunFrames(9);
        EXPECT_NEAR(f.Alpha(c.panel), 1.f, 1e-5f) << "ten additions of 0.1";
        // Ten additions bring the alpha to about 1, but the end is a separate step one frame
        // later. Until then the panel must not take input, however complete it looks.
        EXPECT_FALSE(f.Group(c.panel).interactable);
        f.t.RunFrames(1);
        EXPECT_EQ(f.Alpha(c.panel), 1.f) << "then the exact end";
        EXPECT_TRUE(f.Group(c.panel).interactable);
        for (const char* other : kPanels) {
            // One side is made a std::string so that the text is compared; two plain char pointers
            // would be compared by address.
            if (std::string(other) != c.panel) {
                EXPECT_EQ(f.Alpha(other), 0.f) << other;
            }
        }
        EXPECT_EQ(f.PanelCount(c.panel), c.balance);
        EXPECT_TRUE(f.Visible("StoreItem0"));
        EXPECT_TRUE(f.Visible("StoreCloseButton"));
    }
}

TEST(StorePanels, ModeNoneOpensNothing) {
    StoreFixture f({.mode = StoreMode::none, .hints = 2});
    EXPECT_FALSE(engine::ScreenRectOf(f.t.world, "StoreButton")->takesTaps) << "the hint chip does not react";
    // Raising the event directly goes round the chip, so this checks that the store manager itself
    // opens nothing, and not merely that the button is dead.
    f.hub.uiEvents->OpenStore.Raise();
    f.t.RunFrames(12);
    for (const char* panel : kPanels) EXPECT_EQ(f.Alpha(panel), 0.f) << panel;
    EXPECT_EQ(f.Alpha("TopCurtain"), 0.f);
}

TEST(StorePanels, ClosingRaisesCloseStoreAtOnceAndTheCurtainFallsAfterThePanel) {
    StoreFixture f({.mode = StoreMode::hints});
    f.OpenStore();
    // Without the opening's entries, the first and the last entry both belong to the closing, and
    // equal frames mean that everything between them happened in that frame too.
    f.journal.Clear();
    f.Tap("StoreCloseButton");
    EXPECT_EQ(f.journal.Count("UiEvents.CloseStore"), 1);
    EXPECT_EQ(f.journal.entries.front().frame, f.journal.entries.back().frame) << "in the frame of the click";
    // The closing tap already makes the first subtraction: 1 - 0.15 = 0.85.
    EXPECT_NEAR(f.Alpha("HintsStore"), 0.85f, 1e-6f);

    int frames = 0;
    // The tap made subtraction one, frames one to six make the other six, and frame seven sets 0.
    // The limit of 30 ends the loop if the alpha never gets to exactly 0.
    while (f.Alpha("HintsStore") != 0.f && frames < 30) {
        EXPECT_EQ(f.Alpha("TopCurtain"), 1.f) << "the curtain waits for the panel";
        f.t.RunFrames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 7) << "seven subtractions of 0.15, then the exact 0";
    EXPECT_EQ(f.Alpha("TopCurtain"), 1.f);
    f.t.RunFrames(1);  // the panel's callback, one frame after its end value
    // The curtain starts to fall inside the panel's callback and at a step of 0.1, so it is at 0.9
    // in that same frame. Nine more subtractions and the exact end make up the ten frames below.
    EXPECT_NEAR(f.Alpha("TopCurtain"), 0.9f, 1e-6f);
    f.t.RunFrames(10);
    EXPECT_EQ(f.Alpha("TopCurtain"), 0.f);
    EXPECT_FALSE(f.Group("TopCurtain").blocksInput);
}

TEST(StorePanels, AWatchedAdvertAddsTheItemsAmountOnceToItsBalanceWhileThePanelShowsIt) {
    struct Case {
        StoreMode mode;
        const char* panel;
        int item;
        bool coins;  // the item's currency
        int32_t amount;
        const char* chip;  // the chip that shows the mode's balance
    };
    // The last case is the telling one: its item gives hints while the panel and the chip show
    // coins. From 1 hint and 10 coins, a paid advert leads to 4 hints, and both labels must still
    // read "10".
    const Case cases[] = {
        {StoreMode::hints, "HintsStore", 0, false, 3, "HintsBalance"},
        {StoreMode::coins1, "CoinsStore1", 0, true, 100, "CoinsBalance"},
        {StoreMode::coins2, "CoinsStore2", 0, true, 100, "CoinsBalance"},
        {StoreMode::coins2, "CoinsStore2", 1, false, 3, "CoinsBalance"},
    };
    for (const Case& c : cases) {
        // The unpaid run goes through the same steps with an advert that ends without a reward, so
        // nothing may be added along the way, before the answer comes.
        for (const bool reward : {true, false}) {
            SCOPED_TRACE(std::string(c.panel) + " item " + std::to_string(c.item) +
                         (reward ? " paid" : " unpaid"));
            StoreFixture f({.mode = c.mode, .hints = 1, .coins = 10});
            f.OpenStore();
            f.Tap("StoreItem" + std::to_string(c.item));
            EXPECT_TRUE(f.Waiting(c.panel, c.item));
            EXPECT_TRUE(f.data.IsAdsInLoading);
            // The test itself answers the connectivity check. Since rewardedFrom is 0, the advert
            // is handed to the SDK inside this call and no frames need to run before the next
            // line.
            f.hub.adEvents->PingResolved.Raise();
            // A fatal check, because the lines below index the first advert. It also makes sure
            // that one tap asks for one advert.
            ASSERT_EQ(f.sdk.shown.size(), 1u);
            EXPECT_EQ(f.sdk.shown[0].placement, "ad_rewarded_shopHint");
            EXPECT_FALSE(f.Waiting(c.panel, c.item)) << "its normal look once the advert is handed over";

            // Plays the SDK's part at the end of the advert. The labels are read straight
            // afterwards, so they must be updated within this call.
            f.sdk.shown[0].onRewarded(reward);
            const int32_t added = reward ? c.amount : 0;
            EXPECT_EQ(f.hints.HintsAmount(), 1 + (c.coins ? 0 : added));
            EXPECT_EQ(f.coins.CurrencyAmount(), 10 + (c.coins ? added : 0));
            // The labels follow the mode's currency, not the item's.
            const std::string shown =
                std::to_string(c.mode == StoreMode::hints ? f.hints.HintsAmount() : f.coins.CurrencyAmount());
            EXPECT_EQ(f.PanelCount(c.panel), shown);
            EXPECT_EQ(f.ChipCount(c.chip), shown);
            EXPECT_EQ(f.Alpha(c.panel), 1.f) << "the panel stays open";
        }
    }
}

TEST(StorePanels, AnItemWaitsUntilAnyEndOfWaitingAndIgnoresClicksWhileAnyRequestIsUnderWay) {
    StoreFixture f({.mode = StoreMode::coins2});
    f.OpenStore();
    // Set by hand, with no request started by a store item, so the item can only learn of it
    // through this shared flag. A click must then change neither its look nor start a check.
    f.data.IsAdsInLoading = true;  // another part's request
    f.Tap("StoreItem0");
    EXPECT_FALSE(f.Waiting("CoinsStore2", 0));
    EXPECT_EQ(f.journal.Count("AdEvents.PingStarted"), 0);
    f.data.IsAdsInLoading = false;

    f.Tap("StoreItem1");
    EXPECT_TRUE(f.Waiting("CoinsStore2", 1));
    // Item 1's own request now holds the flag, so item 0 must ignore the tap in the same way as
    // above.
    f.Tap("StoreItem0");
    EXPECT_FALSE(f.Waiting("CoinsStore2", 0)) << "one request at a time";
    f.Tap("StoreCloseButton");  // UiEvents.CloseStore stops the wait
    EXPECT_FALSE(f.Waiting("CoinsStore2", 1));
    EXPECT_FALSE(f.data.IsAdsInLoading);
    EXPECT_TRUE(f.sdk.shown.empty());
    // Both balances started at 0, so a sum of 0 shows that the abandoned request paid in neither
    // currency.
    EXPECT_EQ(f.coins.CurrencyAmount() + f.hints.HintsAmount(), 0) << "no reward";
}

// The failure is raised from within PingStarted, so the request is over before the click returns.
// The item must not be left in its waiting look by a step that comes after that end, since no
// later event would take it off.
TEST(StorePanels, ARequestThatEndsInsideTheClickLeavesTheItemInItsNormalLook) {
    StoreFixture f({.mode = StoreMode::hints});
    // No network: the connectivity check fails inside the request.
    f.hub.adEvents->PingStarted.Subscribe([&] { f.hub.adEvents->PingFailed.Raise(); });
    f.OpenStore();
    f.Tap("StoreItem0");
    EXPECT_EQ(f.journal.Count("UiEvents.NoConnectionPopUp"), 1);
    EXPECT_FALSE(f.Waiting("HintsStore", 0));
    EXPECT_FALSE(f.data.IsAdsInLoading);
}

TEST(BalanceDisplay, WithAStoreItIsHiddenWhileTheShownLevelIsOneOrTwo) {
    for (const StoreMode mode : {StoreMode::none, StoreMode::hints, StoreMode::coins1, StoreMode::coins2}) {
        for (const int32_t level : {1, 2, 3}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(mode)) + " at level " + std::to_string(level));
            // The single hint gives mode none something to show; with both balances at 0 it would
            // have no chip, and StoreButton could not be visible.
            StoreFixture f({.mode = mode, .hints = 1, .shownLevel = level});
            // The level counts only when there is a store: in mode none the display shows at
            // levels 1 and 2 as well.
            const bool shown = mode == StoreMode::none || level >= 3;
            EXPECT_EQ(f.DisplayAlpha(), shown ? 1.f : 0.f);
            EXPECT_EQ(f.Visible("StoreButton"), shown);
        }
    }
}

TEST(BalanceDisplay, ANewPlayerSeesItFromTheFinishOfLevelTwoOnForTheRestOfTheRun) {
    StoreFixture f({.mode = StoreMode::hints, .shownLevel = 1});
    // Counted after start-up, so the display's own handler is included and its removal shows below
    // as one fewer.
    const size_t finishHandlers = f.hub.levelEvents->OnLevelFinished.HandlerCount();
    // The number is moved on before the finish is raised, as the handler judges by the number it
    // finds then: 2 keeps the display hidden, 3 shows it.
    f.data.SetLevelShowNumber(2);  // level 1 won
    f.hub.levelEvents->OnLevelFinished.Raise();
    EXPECT_EQ(f.DisplayAlpha(), 0.f);
    f.data.SetLevelShowNumber(3);  // level 2 won
    f.hub.levelEvents->OnLevelFinished.Raise();
    EXPECT_EQ(f.DisplayAlpha(), 1.f);
    EXPECT_EQ(f.hub.levelEvents->OnLevelFinished.HandlerCount(), finishHandlers - 1) << "it stops checking";
    // Going back to level 1 would hide the display if it still checked. With its handler gone, the
    // display stays as it is.
    f.data.SetLevelShowNumber(1);
    f.hub.levelEvents->OnLevelFinished.Raise();
    EXPECT_EQ(f.DisplayAlpha(), 1.f);
}

TEST(BalanceDisplay, ModeNoneShowsTheBalanceThePlayerHasUntilItRunsOut) {
    struct Case {
        const char* name;
        int32_t hints;
        int32_t coins;
        const char* shown;  // the sub-display shown, or none
    };
    const Case cases[] = {
        {"hints", 2, 5, "HintsBalance"},
        {"coins only", 0, 5, "CoinsBalance"},
        {"nothing", 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Level 1 is chosen on purpose: it would hide the display in the modes that have a store.
        StoreFixture f({.mode = StoreMode::none, .hints = c.hints, .coins = c.coins, .shownLevel = 1});
        EXPECT_EQ(f.DisplayAlpha(), 1.f);
        for (const char* group : {"HintsBalance", "CoinsBalance"}) {
            // The null test comes first because a std::string must not be compared with a null
            // pointer. With nothing to show, both groups are expected to be off.
            const bool active = c.shown && std::string(group) == c.shown;
            EXPECT_EQ(f.display->Find(group)->ActiveSelf(), active) << group;
        }
        if (!c.shown) continue;
        // Hints win when the player has both: with 2 hints and 5 coins the chip reads "2".
        EXPECT_EQ(f.ChipCount(c.shown), std::to_string(c.hints ? c.hints : c.coins));
        EXPECT_FALSE(engine::ScreenRectOf(f.t.world, "StoreButton")->takesTaps) << "no store to open";

        // Used up, the sub-display goes for the run, even when the balance grows again.
        if (c.hints) {
            // From 2 hints, the first Spend leaves the chip reading "1" and the second empties it
            // and hides the group. The Add that follows must not bring it back.
            f.hints.Spend(1);
            EXPECT_EQ(f.ChipCount(c.shown), "1");
            f.hints.Spend(1);
            f.hints.Add(3);
        } else {
            f.coins.Spend(5);
            f.coins.Add(3);
        }
        EXPECT_FALSE(f.display->Find(c.shown)->ActiveSelf());
    }
}

TEST(BalanceDisplay, ThePlusTakesTheNumbersPlaceWhenNoneAreLeft) {
    StoreFixture f({.mode = StoreMode::hints});
    engine::SceneObject& chip = f.Chip("HintsBalance");
    const auto plusShown = [&] { return chip.Find("StoreButtonPlus")->ActiveSelf(); };
    const auto numberShown = [&] {
        // The number is hidden by disabling its text component while the plus is hidden as an
        // object, hence the two different checks.
        return chip.Find("StoreButtonCount")->GetComponent<engine::Text>()->Enabled();
    };
    EXPECT_TRUE(plusShown());
    EXPECT_FALSE(numberShown());
    // The swap has to follow the balance both ways, from 0 to 5 and back, and without a frame in
    // between.
    f.hints.Add(5);
    EXPECT_FALSE(plusShown());
    EXPECT_TRUE(numberShown());
    EXPECT_EQ(f.ChipCount("HintsBalance"), "5");
    f.hints.Spend(5);
    EXPECT_TRUE(plusShown());
    EXPECT_FALSE(numberShown());
}

}  // namespace
