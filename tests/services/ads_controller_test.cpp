// The advert flow: the rewarded request through the connectivity answer, the 7-second availability wait
// and its stop events, and the interstitial rule.
#include "services/ads_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/fake_sdk.h"
#include "common/hub_journal.h"
#include "common/test_player_data.h"
#include "common/test_world.h"
#include "core/data_manager.h"
#include "engine/net/simulated_network.h"
#include "services/connection_manager.h"
#include "services/orvik_placements.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Drives an AdsController against a fake SDK on the test world's clock and checks the events it
// raises and the adverts it hands over. A rewarded request raises PingStarted; the test, or in one
// case a real ConnectionManager, answers it, and PingResolved starts a wait that polls the SDK as
// frames run. The wait ends with an advert, a stop event or a pop-up. The journal observes the
// hub, so the order and times of events can be compared, and the test answers a shown advert by
// calling its onRewarded or onClosed.
struct AdsFixture {
    // Declaration order matters: the members below are built from those above, and ads refers to
    // the hub, data, sdk and world. Members are destroyed in reverse, so ads goes before what it
    // refers to.
    TestWorld t;
    EventManager hub;
    TestPlayerData player{hub};
    DataManager& data = player.data;
    HubJournal journal{t.world.Time()};
    FakeSdk sdk{t.world.Time()};
    AdsController ads{{.eventManager = hub, .dataManager = data, .sdk = sdk, .world = t.world}};
    // One entry for each answered callback of Request; empty means the caller has heard nothing.
    std::vector<bool> answers;

    AdsFixture() {
        t.world.LoadScene("Game");
        hub.Init();
        // The observer is set before ads.Init, so the journal would also hold events raised during
        // setup. Tests that compare the whole journal rely on there being none.
        hub.SetObserver(&journal);
        ads.Init();
        t.RunFrames(6);
    }
    // Seconds on the clock that the journal and the fake SDK are also given, so times from all
    // three can be subtracted.
    double Now() const { return engine::NanosToSeconds(t.world.Time().RealtimeNanos()); }
    /// A request whose connectivity check the test answers itself.
    void Request(const char* placement) {
        // The callback captures the fixture, so it must not be called after the fixture is gone.
        ads.RequestReward(placement, [this](bool r) { answers.push_back(r); });
    }
};

// The first poll comes with the answer itself, at 0 s, and the last at 6 s; the pop-up follows one
// second after that, at 7 s.
TEST(AdsControllerTest, NoAdvertPollsAtEverySecondUpToSixThenTheBadConnectionPopUp) {
    AdsFixture f;
    f.Request(OrvikReward::HINT);
    EXPECT_TRUE(f.data.IsAdsInLoading);
    const double start = f.Now();
    f.hub.adEvents->PingResolved.Raise();
    // 8 s at 60 frames a second, long enough to show that no poll comes after the pop-up.
    f.t.RunFrames(8 * 60);
    std::vector<double> polls;
    // Rounded to the millisecond because ElementsAre compares doubles exactly and the subtraction
    // can leave tiny errors.
    for (double q : f.sdk.rewardedQueries) polls.push_back(std::round((q - start) * 1000.0) / 1000.0);
    EXPECT_THAT(polls, ElementsAre(0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0));
    EXPECT_THAT(f.journal.Names(), ElementsAre("AdEvents.PingStarted", "AdEvents.PingResolved",
                                               "AdEvents.EndWaitingForAd", "UiEvents.BadConnectionPopUp"));
    EXPECT_NEAR(f.journal.LastTime("UiEvents.BadConnectionPopUp") - start, 7.0, 1e-6);
    EXPECT_FALSE(f.data.IsAdsInLoading);
    EXPECT_THAT(f.sdk.shown, IsEmpty());
}

TEST(AdsControllerTest, AnAdvertIsHandedOverAtThePollThatFindsIt) {
    struct Case {
        const char* name;
        const char* placement;
        double availableAfter;  // seconds after the connectivity answer
        // The first whole second at or after availableAfter: an advert ready at 2.5 s is found by
        // the poll at 3 s.
        double handedOverAfter;
        bool hintStartEvent;
    };
    const Case cases[] = {
        {"ready at once: inside the answer's raise", OrvikReward::HINT, 0.0, 0.0, true},
        {"ready after 3 s: the fourth poll", OrvikReward::HINT, 3.0, 3.0, true},
        {"a pencil advert raises no start event", OrvikReward::PENCIL, 2.5, 3.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsFixture f;
        f.Request(c.placement);
        const double start = f.Now();
        // Set before the answer is raised, because the first poll runs inside that raise and would
        // otherwise miss an advert ready at 0 s.
        f.sdk.rewardedFrom = start + c.availableAfter;
        f.hub.adEvents->PingResolved.Raise();
        // Stops as soon as an advert is handed over, so Now() below is the time of the handover.
        // The limit of 600 ends the run if none comes.
        f.t.RunUntil([&] { return !f.sdk.shown.empty(); }, 600);
        ASSERT_EQ(f.sdk.shown.size(), 1u);
        EXPECT_NEAR(f.Now() - start, c.handedOverAfter, 1e-6);
        EXPECT_EQ(f.sdk.shown[0].placement, c.placement);
        EXPECT_FALSE(f.data.IsAdsInLoading);
        std::vector<std::string> expected = {"AdEvents.PingStarted", "AdEvents.PingResolved"};
        if (c.hintStartEvent) expected.push_back("AdEvents.OnHintRewardVideoStarted");
        expected.push_back("AdEvents.EndWaitingForAd");  // before the advert closes
        EXPECT_EQ(f.journal.Names(), expected);
        // The handover ends the loading state but does not answer the caller; that waits for
        // onRewarded.
        EXPECT_THAT(f.answers, IsEmpty());
        f.sdk.shown[0].onRewarded(true);
        EXPECT_THAT(f.answers, ElementsAre(true));
    }
}

// The last row is the control: choosing the pencil ends a wait for a pencil advert but leaves one
// for a hint running.
TEST(AdsControllerTest, StopEventsEndTheWaitWithoutPopUpOrCallback) {
    struct Case {
        const char* name;
        const char* placement;
        std::function<void(EventManager&)> raise;
        bool stops;
    };
    const Case cases[] = {
        {"level won", OrvikReward::HINT, [](EventManager& h) { h.levelEvents->OnLevelWon.Raise(); }, true},
        {"level finished", OrvikReward::HINT, [](EventManager& h) { h.levelEvents->OnLevelFinished.Raise(); },
         true},
        {"store opened", OrvikReward::HINT_IN_STORE, [](EventManager& h) { h.uiEvents->OpenStore.Raise(); },
         true},
        {"store closed", OrvikReward::HINT_IN_STORE, [](EventManager& h) { h.uiEvents->CloseStore.Raise(); },
         true},
        {"pencil chosen, pencil advert", OrvikReward::PENCIL,
         [](EventManager& h) { h.settingsEvents->OnPencilChosen.Raise(nullptr); }, true},
        {"pencil chosen, hint advert", OrvikReward::HINT,
         [](EventManager& h) { h.settingsEvents->OnPencilChosen.Raise(nullptr); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsFixture f;
        f.Request(c.placement);
        f.hub.adEvents->PingResolved.Raise();
        // 1.5 s, so the event falls between the polls at 1 s and 2 s.
        f.t.RunFrames(90);
        c.raise(f.hub);
        EXPECT_EQ(f.journal.Count("AdEvents.EndWaitingForAd"), c.stops ? 1 : 0);
        EXPECT_EQ(f.data.IsAdsInLoading, !c.stops);
        // 1.5 s into the wait plus 2 s makes 3.5 s, so a wait still running takes the advert at
        // its 4 s poll, well before the 7 s limit.
        f.sdk.rewardedFrom = f.Now() + 2.0;  // an advert arrives later: only a running wait takes it
        f.t.RunFrames(10 * 60);
        EXPECT_EQ(f.sdk.shown.size(), c.stops ? 0u : 1u);
        // Zero in every case: a stopped wait raises no pop-up, and the one left running finds its
        // advert first.
        EXPECT_EQ(f.journal.Count("UiEvents.BadConnectionPopUp"), 0);
        EXPECT_THAT(f.answers, IsEmpty());
    }
}

// Each stop event raises EndWaitingForAd even when nothing is waiting, so two events give two
// raises and listeners must accept it at any time.
TEST(AdsControllerTest, StopEventsWithNoRequestStillEndWaiting) {
    AdsFixture f;
    f.hub.levelEvents->OnLevelWon.Raise();
    f.hub.uiEvents->OpenStore.Raise();
    EXPECT_EQ(f.journal.Count("AdEvents.EndWaitingForAd"), 2);
}

TEST(AdsControllerTest, WithoutNetworkTheRequestEndsInTheNoConnectionPopUpAndIsNoLongerLoading) {
    // The real connectivity check answers inside the request when there is no network at all.
    AdsFixture f;
    engine::SimulatedNetwork network(f.t.world.Time(),
                                     {.pingMs = 40, .reachability = engine::Reachability::NotReachable});
    ConnectionManager connection(
        {.pingAddress = "127.0.0.1", .events = f.hub, .network = network, .world = f.t.world});
    // Has to come before the request, so that the manager is there to answer PingStarted.
    connection.Init();
    f.Request(OrvikReward::HINT);
    // Compared before any frame runs, which shows that the whole chain takes place inside Request.
    EXPECT_THAT(f.journal.Names(), ElementsAre("AdEvents.PingStarted", "AdEvents.PingFailed",
                                               "AdEvents.EndWaitingForAd", "UiEvents.NoConnectionPopUp"));
    EXPECT_FALSE(f.data.IsAdsInLoading);  // a later request is not refused
    f.t.RunFrames(600);
    EXPECT_THAT(f.answers, IsEmpty());
}

// The second request's check is never answered here, so the only wait is the first one, and it
// must use the newer placement and callback.
TEST(AdsControllerTest, ASecondRequestReplacesTheFirst) {
    AdsFixture f;
    std::vector<std::string> answered;
    f.ads.RequestReward(OrvikReward::HINT, [&](bool) { answered.push_back("first"); });
    f.hub.adEvents->PingResolved.Raise();
    f.ads.RequestReward(OrvikReward::PENCIL, [&](bool) { answered.push_back("second"); });
    // Set after the raise, so the poll at 0 s found nothing. The poll at 1 s, within the 70
    // frames, takes the advert.
    f.sdk.rewardedFrom = f.Now();
    f.t.RunFrames(70);  // the first wait's next poll shows what the second request asked for
    ASSERT_GE(f.sdk.shown.size(), 1u);
    EXPECT_EQ(f.sdk.shown[0].placement, OrvikReward::PENCIL);
    f.sdk.shown[0].onRewarded(true);
    // The replaced callback is dropped, not answered with false.
    EXPECT_THAT(answered, ElementsAre("second"));
}

// A stop while the check runs lets the player start a new request before the first check answers; both
// checks then succeed and each starts a wait. The request is handed to the SDK once, not once per wait.
TEST(AdsControllerTest, TwoWaitsHandOneRequestOverOnce) {
    AdsFixture f;
    int first = 0;
    int second = 0;
    f.ads.RequestReward(OrvikReward::HINT, [&](bool) { ++first; });
    f.hub.uiEvents->OpenStore.Raise();
    f.ads.RequestReward(OrvikReward::HINT_IN_STORE, [&](bool) { ++second; });
    // Available before either check answers, so both waits could take it at their first poll.
    f.sdk.rewardedFrom = f.Now();
    f.hub.adEvents->PingResolved.Raise();  // the first check
    f.t.RunFrames(3);
    f.hub.adEvents->PingResolved.Raise();  // the second check
    // Runs past the 7 s limit, so a second handover, or a pop-up from the wait left without a
    // request, would show below.
    f.t.RunFrames(10 * 60);
    ASSERT_EQ(f.sdk.shown.size(), 1u);
    EXPECT_EQ(f.sdk.shown[0].placement, OrvikReward::HINT_IN_STORE);
    f.sdk.shown[0].onRewarded(true);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(f.journal.Count("UiEvents.BadConnectionPopUp"), 0);
}

// The callback runs once in each case: at once when nothing is shown, otherwise after the advert
// closes.
TEST(AdsControllerTest, InterstitialsAreShownFromShownNumberFiveWhenAvailable) {
    struct Case {
        int shownNumber;
        bool available;
        bool shows;
    };
    // 4 and 5 lie on either side of the limit; the third row shows that the number alone is not
    // enough.
    const Case cases[] = {{4, true, false}, {5, true, true}, {5, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "shown number " << c.shownNumber << (c.available ? "" : ", none available"));
        AdsFixture f;
        f.data.SetLevelShowNumber(c.shownNumber);
        f.sdk.interstitialAvailable = c.available;
        int closed = 0;
        f.ads.ShowInterstitial(OrvikInterstitial::AFTER_LEVEL, [&] {
            // Written into the hub's journal so that its place after OnInterstitialFinished can be
            // checked.
            f.journal.OnRaise("caller's callback", {});
            ++closed;
        });
        if (!c.shows) {
            EXPECT_EQ(closed, 1);
            EXPECT_THAT(f.journal.Names(), ElementsAre("caller's callback"));
            EXPECT_THAT(f.sdk.shown, IsEmpty());
            continue;
        }
        EXPECT_EQ(closed, 0);
        ASSERT_EQ(f.sdk.shown.size(), 1u);
        EXPECT_EQ(f.sdk.shown[0].placement, OrvikInterstitial::AFTER_LEVEL);
        f.sdk.shown[0].onClosed();
        EXPECT_THAT(f.journal.Names(), ElementsAre("AdEvents.OnInterstitialStarted",
                                                   "AdEvents.OnInterstitialFinished", "caller's callback"));
        EXPECT_EQ(closed, 1);
    }
}

// With nothing to show, the controller would call back at once, so it has to cope with an empty
// callback on that path.
TEST(AdsControllerTest, AnInterstitialWithNoCallbackAndNoAdvertDoesNothing) {
    AdsFixture f;
    f.ads.ShowInterstitial(OrvikInterstitial::AFTER_LEVEL, {});
    EXPECT_THAT(f.journal.Names(), IsEmpty());
    EXPECT_THAT(f.sdk.shown, IsEmpty());
}

}  // namespace
