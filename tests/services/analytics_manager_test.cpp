// Analytics reporting: level durations without hint-advert time, the failed-level report at a hint
// advert's start, and completions that no start preceded.
#include "services/analytics_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/test_player_data.h"
#include "core/data_manager.h"
#include "core/event_manager.h"
#include "engine/sdk/sdk_standin.h"

namespace {

using testing::ElementsAre;

struct AnalyticsFixture {
    engine::FrameTime time;
    EventManager hub;
    TestPlayerData player{hub};
    DataManager& data = player.data;
    engine::SdkStandIn sdk{time};
    AnalyticsManager analytics{{.eventManager = hub, .dataManager = data, .sdk = sdk, .time = time}};

    AnalyticsFixture() {
        time.Reset();
        hub.Init();
        analytics.Init();
    }
    /// Moves the real-time clock to `seconds` since start.
    void At(double seconds) {
        const engine::Nanos to = engine::SecondsToNanos(seconds);
        time.Advance(to - time.RealtimeNanos(), to - time.RealtimeNanos());
    }
    std::vector<std::string> Reports() const {
        std::vector<std::string> out;
        for (const auto& r : sdk.Analytics()) {
            out.push_back(r.call == "custom"
                              ? r.name + " " + std::to_string(r.parameter)
                              : r.call + " " + std::to_string(r.level) + " " + std::to_string(r.score));
        }
        return out;
    }
};

TEST(AnalyticsManagerTest, DurationsLeaveOutHintAdvertTime) {
    struct Step {
        double at;
        const char* event;
    };
    struct Case {
        const char* name;
        double levelStart;
        std::vector<Step> steps;  // then the win
        double win;
        std::vector<std::string> reports;
        bool interstitialStartedBefore = false;  // at 1 s, before the level starts, and never closed
    };
    const Case cases[] = {
        {"no advert: 42.7 s truncates to 42", 5.0, {}, 47.7, {"level_started 3 0", "level_completed 3 42"}},
        {"one hint advert: 10 at its start, then 55.0 - 30.3 = 24.7",
         0.0,
         {{10.2, "start"}, {40.5, "true"}},
         55.0,
         {"level_started 3 0", "level_failed 3 10", "level_completed 3 24"}},
        {"two hint adverts: both subtracted",
         0.0,
         {{10.0, "start"}, {20.0, "false"}, {30.0, "start"}, {35.0, "true"}},
         50.0,
         {"level_started 3 0", "level_failed 3 10", "level_failed 3 30", "level_completed 3 35"}},
        // A hint paid from the balance answers true with no advert: nothing is taken out.
        {"a completion with no start counts nothing",
         100.0,
         {{110.0, "true"}},
         130.0,
         {"level_started 3 0", "level_completed 3 30"}},
        {"a second completion after one advert counts nothing",
         0.0,
         {{10.0, "start"}, {15.0, "true"}, {25.0, "true"}},
         40.0,
         {"level_started 3 0", "level_failed 3 10", "level_completed 3 35"}},
        // An interstitial of the previous level that never closed leaves nothing pending in this one.
        {"a video start of an earlier level does not count",
         20.0,
         {{25.0, "true"}},
         30.0,
         {"level_started 3 0", "level_completed 3 10"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalyticsFixture f;
        f.data.SetLevelShowNumber(3);
        AdEvents& ads = *f.hub.adEvents;
        if (c.interstitialStartedBefore) {
            f.At(1.0);
            ads.OnInterstitialStarted.Raise();
        }
        f.At(c.levelStart);
        f.hub.levelEvents->OnLevelStarted.Raise();
        for (const Step& s : c.steps) {
            f.At(s.at);
            const std::string e = s.event;
            if (e == "start") ads.OnHintRewardVideoStarted.Raise();
            if (e == "true") ads.OnHintRewardedReturnedTrue.Raise();
            if (e == "false") ads.OnHintRewardedReturnedFalse.Raise();
        }
        f.At(c.win);
        f.hub.levelEvents->OnLevelWon.Raise();
        EXPECT_EQ(f.Reports(), c.reports);
    }
}

TEST(AnalyticsManagerTest, TheCompletionCarriesTheNumberTakenAtTheStartAndPencilsAreCustomEvents) {
    AnalyticsFixture f;
    f.data.SetLevelShowNumber(7);
    f.hub.levelEvents->OnLevelStarted.Raise();
    f.At(12.0);
    f.data.SetLevelShowNumber(8);  // the win advances the number before the report is sent
    f.hub.levelEvents->OnLevelWon.Raise();
    f.hub.adEvents->OnNewPencilOpened.Raise(3);
    EXPECT_THAT(f.Reports(), ElementsAre("level_started 7 0", "level_completed 7 12", "New pencil opened 3"));
}

}  // namespace
