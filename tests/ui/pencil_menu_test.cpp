// The pencil selection, tapped by name as automation does: the menu's fades, choosing a free pencil,
// unlocking a locked one by a rewarded advert (rewarded, not rewarded, no advert), the saved list and the
// saved choice across a restart, and the debug toggle with the feature switched off and on remotely.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/fake_sdk.h"
#include "common/hub_journal.h"
#include "common/temp_store.h"
#include "common/ui_test_world.h"
#include "core/data_manager.h"
#include "core/event_manager.h"
#include "core/localization_style_config.h"
#include "services/ads_controller.h"
#include "ui/pencil_menu_template.h"
#include "ui/pencil_ui_controller.h"

namespace {

using testing::ElementsAre;

/// Six skins as the content authors them: the first two free.
std::vector<PencilConfig> SixSkins() {
    std::vector<PencilConfig> skins;
    for (int32_t i = 0; i < 6; ++i) {
        // A new sprite for each skin, so no two entries share a picture.
        auto sprite = std::make_shared<engine::Sprite>();
        engine::VectorShape body;
        body.kind = engine::VectorShape::Kind::Rectangle;
        body.size = {0.4f, 2.f};
        body.fill = engine::Color{0.2f, 0.2f, 0.2f, 1.f};
        sprite->shapes.push_back(body);
        // Pencils 0 and 1 are free, 2 to 5 are locked; the tests below count on this split.
        skins.push_back({.index = i, .pencilInGame = sprite, .isFree = i < 2});
    }
    return skins;
}

/// The pencil screen over a store that may outlive it (a restart builds a second one on the same store).
struct PencilFixture {
    // The order of the members matters: the world comes first because its clock is passed on, and
    // the hub, style and data precede the controller and the template that are given them.
    UiTestWorld t;
    EventManager hub;
    LocalizationStyleConfig style;
    DataManager data;
    HubJournal journal{t.world.Time()};
    FakeSdk sdk{t.world.Time()};
    AdsController ads{{.eventManager = hub, .dataManager = data, .sdk = sdk, .world = t.world}};
    // The menu works on this very list, not on a copy: unlocking pencil 4 shows up here as
    // skins[4].isFree. It must stand before the template that is given it.
    std::vector<PencilConfig> skins = SixSkins();
    engine::FunctionTemplate tmpl{
        PencilMenuTemplate({.events = hub, .data = data, .ads = ads, .pencils = skins, .sdk = sdk})};
    engine::SceneObject* root = nullptr;
    PencilUiController* menu = nullptr;
    /// The entries SettingsEvents.OnPencilChosen carried.
    std::vector<PencilItem*> chosenItems;

    PencilFixture(engine::Preferences& prefs, bool enabledRemotely,
                  std::optional<std::string> savedFreePencils = std::nullopt)
        : data({.preferences = prefs,
                .eventManager = hub,
                .pencilConfigsCount = 6,
                .defaultLocalizationStyleConfig = style}) {
        t.world.LoadScene("Game");
        t.AddDispatcher();
        hub.Init();
        data.Init(enabledRemotely);
        // Written after the data is initialised and before the menu exists, so the menu's Init
        // reads this list as if an earlier run had saved it.
        if (savedFreePencils) data.SetSavedFreePencils(*savedFreePencils);
        ads.Init();
        sdk.rewardedFrom = 0.0;  // an advert is ready as soon as the check answers
        root = &t.world.Instantiate(tmpl);
        menu = root->GetComponent<PencilUiController>();
        // With the feature switched off remotely, this leaves the root hidden and the buttons
        // without handlers; the debug toggle does the wiring later.
        menu->Init();
        hub.settingsEvents->OnPencilChosen.Subscribe(
            [this](PencilItem* item) { chosenItems.push_back(item); });
        // Attached last, so the journal holds nothing from the set-up and the tests can expect
        // exact lists and counts from zero.
        hub.SetObserver(&journal);
        t.RunFrames(1);
    }

    engine::SceneObject& Entry(int i) {
        return *root->Find("PencilMenuPanel/PencilMenuCard/PencilItem" + std::to_string(i));
    }
    PencilItem& Item(int i) { return *Entry(i).GetComponent<PencilItem>(); }
    // Reads the lock's own flag and not the hierarchy's, so it answers the same whether or not the
    // menu is shown.
    bool Locked(int i) { return Item(i).closedPencilUi->ActiveSelf(); }
    bool Chosen(int i) { return Item(i).chosenFrame->Owner().ActiveSelf(); }
    // Both halves are needed: the circle on and the advert icon off. An entry showing both, or
    // neither, does not count as waiting.
    bool Waiting(int i) { return Item(i).loadingCircle->ActiveSelf() && !Item(i).videoIcon->ActiveSelf(); }
    engine::FadeGroup& Panel() { return *root->Find("PencilMenuPanel")->GetComponent<engine::FadeGroup>(); }
    /// Taps the element, which must take the tap now.
    void Tap(const std::string& name) {
        const auto rect = engine::ScreenRectOf(t.world, name);
        // A failed assertion here returns from this helper only; the test goes on and reports its
        // later failures too.
        ASSERT_TRUE(rect && rect->takesTaps) << name;
        t.Tap(rect->screenRect.Center());
    }
    void Open() {
        Tap("PencilButton");
        // The fade in needs eight steps of 0.15, the first of them in the tap's own frame, so ten
        // frames leave it settled at exactly 1.
        t.RunFrames(10);
        ASSERT_EQ(Panel().alpha, 1.f);
    }
    /// The connectivity check succeeds: the ready advert is handed to the SDK.
    void CheckSucceeds() { hub.adEvents->PingResolved.Raise(); }
    // Picks the two events that concern pencils out of the journal, in the order they were raised.
    // An unlock carries its index, as in "AdEvents.OnNewPencilOpened 4"; a choice gives its name
    // alone, and chosenItems tells which entry it was.
    std::vector<std::string> PencilEvents() const {
        std::vector<std::string> out;
        for (const auto& e : journal.entries) {
            if (e.name == "SettingsEvents.OnPencilChosen") out.push_back(e.name);
            if (e.name == "AdEvents.OnNewPencilOpened")
                out.push_back(e.name + " " + std::to_string(e.arg.integer));
        }
        return out;
    }
};

TEST(PencilMenu, AFreshInstallHasPencilsZeroAndOneFreeAndPencilZeroChosen) {
    TempStore store;
    PencilFixture f(store.prefs, true);
    EXPECT_TRUE(f.root->ActiveSelf());
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.Locked(i), i >= 2);
        EXPECT_EQ(f.skins[static_cast<size_t>(i)].isFree, i < 2);
        EXPECT_EQ(f.Chosen(i), i == 0);
        EXPECT_FALSE(f.Waiting(i));
    }
    // The menu's own record must agree with the frame shown on the entry, so both are checked.
    EXPECT_EQ(f.menu->currentChosenPencilItem.Get(), &f.Item(0));
    EXPECT_EQ(f.data.SavedFreePencils(), "0 1");
    EXPECT_EQ(f.Panel().alpha, 0.f);
}

TEST(PencilMenu, TheMenuFadesInByItsStepAndEachCloserFadesItOut) {
    struct Case {
        const char* name;
        bool backdrop;  // a press on the backdrop beside the card, else the close button
    };
    for (const Case c : {Case{"close button", false}, Case{"backdrop", true}}) {
        SCOPED_TRACE(c.name);
        TempStore store;
        PencilFixture f(store.prefs, true);
        f.Tap("PencilButton");  // the click is in the release frame: the first step runs there
        // The first value is taken right after the tap, and the loop adds eight more, so alphas[n]
        // is the state after n + 1 steps.
        std::vector<float> alphas{f.Panel().alpha};
        // Input is blocked from the first step on, while the menu is still almost transparent.
        EXPECT_TRUE(f.Panel().blocksInput);
        for (int frame = 0; frame < 8; ++frame) {
            f.t.RunFrames(1);
            alphas.push_back(f.Panel().alpha);
        }
        EXPECT_NEAR(alphas[0], 0.15f, 1e-6f);
        // Seven steps of 0.15 overshoot to 1.05, and that value stays for one frame; the eighth
        // step then sets exactly 1.
        EXPECT_NEAR(alphas[6], 1.05f, 1e-5f) << "seven additions";
        EXPECT_EQ(alphas[7], 1.f) << "the exact end in the eighth step";
        EXPECT_TRUE(f.Panel().interactable);

        if (c.backdrop) {
            f.t.Tap({360.f, 60.f});  // below the card, over the backdrop
        } else {
            f.Tap("PencilMenuCloseButton");
        }
        // The closing tap's release frame already makes the first step down: 1 - 0.15 = 0.85.
        EXPECT_NEAR(f.Panel().alpha, 0.85f, 1e-6f);
        f.t.RunFrames(8);
        EXPECT_EQ(f.Panel().alpha, 0.f);
        EXPECT_FALSE(f.Panel().interactable);
        // A faded menu that still blocked input would swallow taps meant for whatever lies beneath
        // it.
        EXPECT_FALSE(f.Panel().blocksInput);
        EXPECT_TRUE(f.PencilEvents().empty()) << "closing chooses nothing";
    }
}

TEST(PencilMenu, AFreePencilIsChosenWithOneTapSavedAndTheMenuCloses) {
    // Tapping the pencil already chosen must still raise the event, save and close the menu; it is
    // not treated as an empty tap.
    for (const int pencil : {1, 0}) {  // another free pencil, and the one already chosen
        SCOPED_TRACE(pencil);
        TempStore store;
        PencilFixture f(store.prefs, true);
        f.Open();
        f.Tap("PencilItem" + std::to_string(pencil));
        EXPECT_THAT(f.PencilEvents(), ElementsAre("SettingsEvents.OnPencilChosen"));
        EXPECT_THAT(f.chosenItems, ElementsAre(&f.Item(pencil))) << "the event carries the entry";
        EXPECT_EQ(f.data.CurrentPencilConfigIndex(), pencil);
        // The default of -1 is no pencil's index, so a choice that was never saved cannot pass for
        // pencil 0.
        EXPECT_EQ(store.prefs.GetInt("Pencil", -1), pencil);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(f.Chosen(i), i == pencil) << i;
        EXPECT_EQ(f.menu->currentChosenPencilItem.Get(), &f.Item(pencil));
        EXPECT_NEAR(f.Panel().alpha, 0.85f, 1e-6f) << "fading out";
        EXPECT_EQ(f.journal.Count("AdEvents.PingStarted"), 0) << "no advert for a free pencil";
    }
}

TEST(PencilMenu, ALockedPencilIsUnlockedAndChosenOnlyWhenItsAdvertPays) {
    // The three ways a request can end: the advert pays, the advert runs without paying, or the
    // connection check fails and no advert is shown.
    enum class End { Reward, NoReward, NoConnection };
    struct Case {
        const char* name;
        End end;
    };
    for (const Case c : {Case{"reward", End::Reward}, Case{"no reward", End::NoReward},
                         Case{"no connection", End::NoConnection}}) {
        SCOPED_TRACE(c.name);
        TempStore store;
        PencilFixture f(store.prefs, true);
        f.Open();
        f.Tap("PencilItem4");
        EXPECT_TRUE(f.Waiting(4)) << "the loading circle in place of the advert icon";
        EXPECT_TRUE(f.data.IsAdsInLoading);
        // The tap does not ask the SDK for an advert directly. It starts a connection check first,
        // and since the fixture has no connection manager, the test raises that check's answer
        // itself.
        EXPECT_EQ(f.journal.Count("AdEvents.PingStarted"), 1);
        EXPECT_EQ(f.menu->pencilItemCandidate.Get(), &f.Item(4));

        if (c.end == End::NoConnection) {
            f.hub.adEvents->PingFailed.Raise();
            EXPECT_TRUE(f.sdk.shown.empty());
        } else {
            f.CheckSucceeds();
            ASSERT_EQ(f.sdk.shown.size(), 1u);
            EXPECT_EQ(f.sdk.shown[0].placement, "ad_rewarded_pencil");
            EXPECT_FALSE(f.Waiting(4)) << "back to the advert icon once the advert is handed over";
            // The player had pressed the entry; the advert's end must not leave it pressed.
            f.Entry(4).transform().SetLocalScale({0.95f, 0.95f, 0.95f});
            // Plays the end of the advert by calling the callback the menu's request handed to the
            // SDK; its argument says whether the reward was earned.
            f.sdk.shown[0].onRewarded(c.end == End::Reward);
        }
        // Gives the fade out time to finish after a reward; in the other two cases it shows that
        // the menu stays open over the same ten frames.
        f.t.RunFrames(10);

        const bool unlocked = c.end == End::Reward;
        EXPECT_EQ(f.Locked(4), !unlocked);
        EXPECT_EQ(f.skins[4].isFree, unlocked);
        EXPECT_EQ(f.Chosen(4), unlocked);
        // Exactly one of pencils 4 and 0 is chosen: after a miss the earlier choice stands.
        EXPECT_EQ(f.Chosen(0), !unlocked);
        EXPECT_FALSE(f.Waiting(4));
        // Asked through the hierarchy, unlike Waiting: what counts is whether the player can see
        // the icon, and that must hold only while the pencil is locked.
        EXPECT_TRUE(f.Item(4).videoIcon->ActiveInHierarchy() == !unlocked);
        EXPECT_EQ(f.data.SavedFreePencils(), unlocked ? "0 1 4" : "0 1");
        // After a miss the store holds 0, not the -1 given as default, so the starting choice is
        // saved without any tap.
        EXPECT_EQ(store.prefs.GetInt("Pencil", -1), unlocked ? 4 : 0);
        if (unlocked) {
            // The order is part of the check: the pencil is chosen first, then announced as newly
            // opened.
            EXPECT_THAT(f.PencilEvents(),
                        ElementsAre("SettingsEvents.OnPencilChosen", "AdEvents.OnNewPencilOpened 4"));
            EXPECT_EQ(f.Entry(4).transform().LocalScale().x, 1.f);
        } else {
            EXPECT_TRUE(f.PencilEvents().empty());
        }
        EXPECT_EQ(f.Panel().alpha, unlocked ? 0.f : 1.f)
            << "an unlock closes the menu, a miss leaves it open";
    }
}

TEST(PencilMenu, WhileAnAdvertLoadsALockedTapIsIgnoredAndAFreeTapChoosesAndEndsTheWait) {
    TempStore store;
    PencilFixture f(store.prefs, true);
    f.Open();
    f.Tap("PencilItem2");
    // Pencil 5 is locked too, but pencil 2's request is still pending: the tap starts no second
    // check and does not replace the candidate.
    f.Tap("PencilItem5");
    EXPECT_EQ(f.journal.Count("AdEvents.PingStarted"), 1) << "one request at a time";
    EXPECT_FALSE(f.Waiting(5));
    EXPECT_EQ(f.menu->pencilItemCandidate.Get(), &f.Item(2));

    // A free pencil needs no advert, so this tap goes through in spite of the wait and ends it.
    // Pencil 2 returns to its locked look without having been unlocked.
    f.Tap("PencilItem1");
    EXPECT_THAT(f.PencilEvents(), ElementsAre("SettingsEvents.OnPencilChosen"));
    EXPECT_EQ(f.data.CurrentPencilConfigIndex(), 1);
    EXPECT_FALSE(f.data.IsAdsInLoading) << "choosing a pencil stops the pencil advert's wait";
    EXPECT_FALSE(f.Waiting(2));
    EXPECT_TRUE(f.Locked(2));
}

TEST(PencilMenu, TheSavedListIsReadForgivingly) {
    TempStore store;
    // 9 % 6 = 3, and pencil 3 is also in the saved list below, so it ends up both free and chosen.
    store.prefs.SetInt("Pencil", 9);  // read modulo the six skins: pencil 3
    // The entry x cannot be read as a number and is logged, 99 matches none of the six pencils,
    // and the second 3 changes nothing. The good entries around them still count, which leaves 0,
    // 1 and 3 unlocked.
    PencilFixture f(store.prefs, true, "0 1 x 99 3 3");
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f.Locked(i), i != 0 && i != 1 && i != 3) << i;
    EXPECT_TRUE(f.Chosen(3));
    EXPECT_EQ(f.menu->currentChosenPencilItem.Get(), &f.Item(3));
    EXPECT_THAT(f.t.log.Lines(), testing::Contains("CAN NOT PARSE x"));
}

TEST(PencilMenu, TheChoiceAndTheUnlocksOutlastARestart) {
    TempDir dir;
    engine::CapturingErrorLog log;
    {
        // The inner scope ends the first run: the fixture goes first, then the preferences it
        // uses, so the file is closed before the second run opens it.
        engine::SqlitePreferences prefs(dir.File("prefs.sqlite3"), log);
        PencilFixture f(prefs, true);
        f.Open();
        f.Tap("PencilItem4");
        f.CheckSucceeds();
        // Uses at(), which throws if no advert was handed over, so the test cannot go on with a
        // callback that does not exist.
        f.sdk.shown.at(0).onRewarded(true);
    }
    engine::SqlitePreferences prefs(dir.File("prefs.sqlite3"), log);
    // No saved list is passed in, so whatever this run knows about pencils 0, 1 and 4 comes from
    // the file.
    PencilFixture next(prefs, true);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(next.Locked(i), i != 0 && i != 1 && i != 4) << i;
        EXPECT_EQ(next.Chosen(i), i == 4) << i;
    }
    EXPECT_EQ(next.menu->currentChosenPencilItem.Get(), &next.Item(4));
    // The second fixture built its own six skins, in which pencil 4 starts locked; only the saved
    // list can have freed it.
    EXPECT_TRUE(next.skins[4].isFree);
}

/// How many times each of the menu's handlers is subscribed.
std::vector<size_t> Wiring(PencilFixture& f) {
    // Gives nine counts: the end of the advert wait, the menu button, the close button, then the
    // six entries in order. The tests compare against nine equal values, so a new handler here
    // changes their expected length.
    std::vector<size_t> counts{f.hub.adEvents->EndWaitingForAd.HandlerCount(),
                               f.menu->menuButton->OnClicked.HandlerCount(),
                               f.menu->m_closeButton->OnClicked.HandlerCount()};
    for (int i = 0; i < 6; ++i) counts.push_back(f.Item(i).button->OnClicked.HandlerCount());
    return counts;
}

TEST(PencilMenu, SwitchedOffRemotelyTheDebugToggleShowsTheMenuWiresItOnceAndUnlocksEveryPencil) {
    TempStore store;
    PencilFixture f(store.prefs, false);
    EXPECT_FALSE(f.root->ActiveSelf()) << "no pencil button";
    // The button is still found by name; it is only not visible, because its root is inactive.
    EXPECT_FALSE(engine::ScreenRectOf(f.t.world, "PencilButton")->visible);
    // The parentheses make nine zeros; braces would make a list of the two values 9 and 0.
    EXPECT_EQ(Wiring(f), std::vector<size_t>(9, 0)) << "left uninitialised";

    // The first toggle does three things at once: it shows the root, wires the handlers that
    // start-up left out, and unlocks and saves all six pencils.
    f.hub.debugEvents->OnDebugClicked.Raise(true);
    EXPECT_TRUE(f.root->ActiveSelf());
    EXPECT_EQ(Wiring(f), std::vector<size_t>(9, 1));
    EXPECT_EQ(f.data.SavedFreePencils(), "0 1 2 3 4 5") << "saved: they outlast the debug mode";
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(f.Locked(i)) << i;

    f.hub.debugEvents->OnDebugClicked.Raise(false);
    EXPECT_FALSE(f.root->ActiveSelf());
    // The second time on is the risky one: wiring again would bring each count to 2, and one tap
    // would then be handled twice.
    f.hub.debugEvents->OnDebugClicked.Raise(true);
    EXPECT_TRUE(f.root->ActiveSelf());
    EXPECT_EQ(Wiring(f), std::vector<size_t>(9, 1)) << "later toggles only show or hide";
    EXPECT_EQ(f.data.SavedFreePencils(), "0 1 2 3 4 5");

    f.t.RunFrames(1);
    f.Open();
    f.Tap("PencilItem5");
    // Shows through behaviour what the counts say: a handler subscribed twice would record two
    // choices for this tap.
    EXPECT_THAT(f.PencilEvents(), ElementsAre("SettingsEvents.OnPencilChosen")) << "one choice, one event";
    EXPECT_EQ(f.journal.Count("AdEvents.PingStarted"), 0);
}

TEST(PencilMenu, SwitchedOnRemotelyTheDebugToggleUnlocksWithoutWiringTwiceAndLeavingItKeepsTheMenu) {
    TempStore store;
    PencilFixture f(store.prefs, true);
    // Taken before the first toggle, as the reference the wiring is compared with afterwards.
    const std::vector<size_t> wired = Wiring(f);
    EXPECT_EQ(wired, std::vector<size_t>(9, 1));

    f.hub.debugEvents->OnDebugClicked.Raise(true);
    EXPECT_EQ(Wiring(f), wired);
    EXPECT_EQ(f.data.SavedFreePencils(), "0 1 2 3 4 5");
    // Here leaving the debug mode must not hide the root, whereas with the feature switched off
    // remotely the same event does.
    f.hub.debugEvents->OnDebugClicked.Raise(false);
    EXPECT_TRUE(f.root->ActiveSelf()) << "the remote configuration shows it, debug mode or not";

    f.t.RunFrames(1);
    f.Open();
    // Pencil 2 is locked on a fresh install. That one tap now chooses it shows that the debug
    // unlock reached the entries and not just the saved list.
    f.Tap("PencilItem2");
    EXPECT_THAT(f.PencilEvents(), ElementsAre("SettingsEvents.OnPencilChosen"));
    f.t.RunFrames(10);
    EXPECT_EQ(f.Panel().alpha, 0.f);
}

}  // namespace
