// The SDK stand-in as the game meets it: the advert timeline on the frame clock, callbacks from the tick,
// analytics lines, strings, consent and the rating gate, and the two files that configure it.
#include "engine/sdk/sdk_standin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/temp_store.h"
#include "common/test_world.h"
#include "engine/sdk/remote_config_file.h"
#include "engine/sdk/sdk_config_file.h"
#include "engine/sdk/string_table.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

// Uses a non-fatal check, so a bad JSON text marks the test as failed but still returns a config.
// As a rejected text changes nothing, that config holds the defaults.
engine::SdkStandInConfig Parsed(const std::string& json) {
    engine::SdkStandInConfig config;
    std::string error;
    EXPECT_TRUE(engine::ParseSdkConfig(json, "sdk.json", config, error)) << error;
    return config;
}

/// A stand-in on the headless clock, ticked in the device phase like the game's, initialised at time 0.
struct StandIn {
    // The hook captures this, so a StandIn has to stay where it was built for as long as its loop
    // runs. Initialize is called before any frame, which lets the tests count delays from frame 0.
    explicit StandIn(const std::string& json) : sdk(t.world.Time(), Parsed(json)) {
        t.loop.AddFrameBeginHook(engine::FramePhase::Device, [this] { sdk.Tick(); });
        sdk.Initialize({});
    }
    int64_t Frame() const { return t.world.Time().FrameCount(); }
    /// Runs frames until the frame whose count is `frame` has run.
    void RunThroughFrame(int64_t frame) {
        // Counting starts at 0, so running through frame 4 means five ticks, not four.
        t.RunUntil([&] { return t.world.Time().FrameCount() >= frame; });
    }

    TestWorld t;
    engine::SdkStandIn sdk;
};

// One answer from a show call: the frame in which the callback ran and whether it paid. The frame
// lets a test tell an answer given by a tick from one given inside the call.
struct Closed {
    int64_t frame;
    bool reward;
};

TEST(SdkStandInAdverts, ARewardedAdvertIsReadyAfterItsDelayPlaysForItsLengthAndPaysFromTheTick) {
    StandIn s(R"({"init_frames": 0,
                  "ads": {"ad_rewarded_hint": {"available_after_seconds": 2, "length_seconds": 5}}})");
    s.RunThroughFrame(119);  // 1.983 s
    EXPECT_FALSE(s.sdk.IsRewardedAvailable("ad_rewarded_hint"));
    s.RunThroughFrame(120);  // 2 s after initialising
    ASSERT_TRUE(s.sdk.IsRewardedAvailable("ad_rewarded_hint"));

    std::vector<Closed> closed;
    // The callback runs in a later tick and writes through references, so closed and s must both
    // live until the advert has been answered.
    s.sdk.ShowRewarded("ad_rewarded_hint", [&](bool reward) { closed.push_back({s.Frame(), reward}); });
    EXPECT_TRUE(closed.empty()) << "never inside the show call";
    ASSERT_TRUE(s.sdk.CurrentAdvert());
    EXPECT_EQ(s.sdk.CurrentAdvert()->placement, "ad_rewarded_hint");
    EXPECT_DOUBLE_EQ(s.sdk.CurrentAdvert()->remainingSeconds, 5.0);
    EXPECT_TRUE(s.sdk.CurrentAdvert()->rewardOnCompletion);
    EXPECT_FALSE(s.sdk.IsRewardedAvailable("ad_rewarded_hint"));
    // This placement is not in the config and would be ready at once under the default advert's
    // delay of 0, so the refusal comes from the advert that is playing.
    EXPECT_FALSE(s.sdk.IsRewardedAvailable("ad_rewarded_shopHint")) << "one advert at a time";

    s.RunThroughFrame(120 + 299);
    EXPECT_TRUE(closed.empty());
    // 299 of the 300 frames have been played: 5 - 299/60 leaves one frame, 1/60 s.
    EXPECT_NEAR(s.sdk.CurrentAdvert()->remainingSeconds, 1.0 / 60.0, 1e-9);
    s.RunThroughFrame(120 + 300);
    ASSERT_EQ(closed.size(), 1u);
    // Shown at frame 120 and 5 s long at 60 frames a second: 120 + 300 = 420.
    EXPECT_EQ(closed[0].frame, 420);
    EXPECT_TRUE(closed[0].reward);
    EXPECT_FALSE(s.sdk.CurrentAdvert());

    // The next advert of the placement is ready the same delay after the close.
    s.RunThroughFrame(420 + 119);
    // The delay is counted from the close at 420, not from the show: counted from frame 120 it
    // would have run out at 240, and the placement would be ready here. It becomes ready at 420 +
    // 120 = 540.
    EXPECT_FALSE(s.sdk.IsRewardedAvailable("ad_rewarded_hint"));
    s.RunThroughFrame(420 + 120);
    EXPECT_TRUE(s.sdk.IsRewardedAvailable("ad_rewarded_hint"));
}

TEST(SdkStandInAdverts, AShowThatCannotPlayAnswersWithoutRewardOnTheNextTick) {
    // A null delay means never available, which is not the same as 0, available at once. The hint
    // placement is not listed, so it takes its one-second length from default_ad.
    StandIn s(R"({"init_frames": 0, "default_ad": {"length_seconds": 1},
                  "ads": {"ad_rewarded_pencil": {"available_after_seconds": null}}})");
    s.RunThroughFrame(10);
    std::vector<std::pair<std::string, Closed>> closed;
    const auto show = [&](const std::string& placement) {
        // placement is copied into the callback because the parameter refers to a temporary string
        // that is gone once show returns, while the callback runs in a later tick.
        s.sdk.ShowRewarded(placement, [&, placement](bool r) {
            closed.push_back({placement, {s.Frame(), r}});
        });
    };
    EXPECT_FALSE(s.sdk.IsRewardedAvailable("ad_rewarded_pencil"));
    show("ad_rewarded_pencil");    // never available
    show("ad_rewarded_hint");      // plays
    show("ad_rewarded_shopHint");  // while the hint advert plays
    EXPECT_TRUE(closed.empty());
    s.RunThroughFrame(11);
    ASSERT_EQ(closed.size(), 2u);
    // Refusals are answered in the order of the shows, and both in the same tick, while the advert
    // shown between them goes on playing.
    EXPECT_EQ(closed[0].first, "ad_rewarded_pencil");
    EXPECT_EQ(closed[1].first, "ad_rewarded_shopHint");
    EXPECT_EQ(closed[1].second.frame, 11);
    EXPECT_FALSE(closed[0].second.reward || closed[1].second.reward);
    ASSERT_TRUE(s.sdk.CurrentAdvert()) << "the refused shows left the playing advert alone";
    EXPECT_EQ(s.sdk.CurrentAdvert()->placement, "ad_rewarded_hint");
    // The hint advert was shown at frame 10 and lasts 1 s, so it closes at 10 + 60 = 70.
    s.RunThroughFrame(70);
    ASSERT_EQ(closed.size(), 3u);
    EXPECT_EQ(closed[2].first, "ad_rewarded_hint");
    EXPECT_TRUE(closed[2].second.reward);
}

TEST(SdkStandInAdverts, NothingIsAvailableBeforeTheSdkHasInitialised) {
    StandIn s(R"({"init_frames": 5})");
    bool closed = false;
    // Frames 0 to 3 make four ticks, one short of the five that initialising takes.
    s.RunThroughFrame(3);
    EXPECT_FALSE(s.sdk.IsInterstitialAvailable("ad_interstitial_afterLevel", false));
    s.sdk.ShowInterstitial(
        "ad_interstitial_afterLevel", [&] { closed = true; }, false);
    EXPECT_FALSE(s.sdk.IsInitialized());
    s.RunThroughFrame(4);  // the fifth tick since Initialize
    // The refused show is answered in the same tick that completes initialising.
    EXPECT_TRUE(closed);
    // A show made too early is dropped, not kept and played once the SDK is ready.
    EXPECT_FALSE(s.sdk.CurrentAdvert());
    EXPECT_TRUE(s.sdk.IsInitialized());
    EXPECT_TRUE(s.sdk.IsInterstitialAvailable("ad_interstitial_afterLevel", false));
}

TEST(SdkStandInAdverts, AnInterstitialCallsItsCloseCallbackOnceWhenItsTimeIsUp) {
    StandIn s(R"({"init_frames": 0, "ads": {"ad_interstitial_afterLevel": {"length_seconds": 3}}})");
    s.RunThroughFrame(1);
    ASSERT_TRUE(s.sdk.IsInterstitialAvailable("ad_interstitial_afterLevel", false));
    std::vector<int64_t> closedAt;
    s.sdk.ShowInterstitial(
        "ad_interstitial_afterLevel", [&] { closedAt.push_back(s.Frame()); }, false);
    EXPECT_EQ(s.sdk.CurrentAdvert()->kind, engine::AdvertKind::Interstitial);
    // The placement leaves out "reward" and so inherits true from the default advert, but an
    // interstitial still promises nothing.
    EXPECT_FALSE(s.sdk.CurrentAdvert()->rewardOnCompletion);
    // Runs far past the expected end, so a second call of the callback would add a second entry.
    // The one entry is 1 + 3 * 60 = 181.
    s.RunThroughFrame(500);
    EXPECT_THAT(closedAt, ElementsAre(181));
}

// Covers the two things that decide the reward: the configured flag and whether the advert ran to
// its end. Closing early gives up a reward that the config would have paid.
TEST(SdkStandInAdverts, WhatARewardedCallbackSays) {
    struct Case {
        const char* config;
        bool closeEarly;
        bool reward;
    };
    const Case cases[] = {
        {R"({"init_frames": 0, "default_ad": {"length_seconds": 2, "reward": true}})", false, true},
        {R"({"init_frames": 0, "default_ad": {"length_seconds": 2, "reward": false}})", false, false},
        {R"({"init_frames": 0, "default_ad": {"length_seconds": 2, "reward": true}})", true, false},
    };
    for (const Case& c : cases) {
        StandIn s(c.config);
        s.RunThroughFrame(1);
        std::vector<Closed> closed;
        s.sdk.ShowRewarded("ad_rewarded_hint", [&](bool r) { closed.push_back({s.Frame(), r}); });
        s.RunThroughFrame(30);
        if (c.closeEarly) {
            EXPECT_TRUE(s.sdk.CloseAdvertEarly());
        }
        EXPECT_TRUE(closed.empty()) << "closing early also answers from the tick";
        // Shown at frame 1, a full run of 2 s ends at 1 + 120 = 121. An advert closed after frame
        // 30 is answered by the very next tick, 31.
        s.RunThroughFrame(c.closeEarly ? 31 : 121);
        ASSERT_EQ(closed.size(), 1u) << c.config;
        EXPECT_EQ(closed[0].frame, c.closeEarly ? 31 : 121) << c.config;
        EXPECT_EQ(closed[0].reward, c.reward) << c.config << (c.closeEarly ? " closed early" : "");
        // Once the advert has been answered there is nothing left to close, and the call says so
        // by returning false.
        EXPECT_FALSE(s.sdk.CloseAdvertEarly());
    }
}

TEST(SdkStandInAnalytics, EveryCallIsKeptAndWrittenAsOneJsonLineWithItsFrame) {
    const TempDir dir;
    const fs::path path = dir.File("analytics.jsonl");
    {
        StandIn s(R"({"init_frames": 0})");
        std::string problem;
        ASSERT_TRUE(s.sdk.OpenAnalyticsFile(path.string(), problem)) << problem;
        s.RunThroughFrame(300);
        s.sdk.TrackLevelStarted(3);
        s.sdk.TrackLevelFailed(3, 10);
        s.sdk.TrackLevelCompleted(3, 42);
        // The quotes in the name are there to test escaping: in the file they must appear as \" or
        // the line would not be valid JSON.
        s.sdk.TrackCustomEvent("New pencil \"opened\"", 3);
        ASSERT_EQ(s.sdk.Analytics().size(), 4u);
        // Entries keep the order of the calls, so index 2 is the third one, the completion with
        // its score.
        EXPECT_EQ(s.sdk.Analytics()[2].call, "level_completed");
        EXPECT_EQ(s.sdk.Analytics()[2].score, 42);
        EXPECT_EQ(s.sdk.Analytics()[3].frame, 300);
        // Written as they happen, before the stand-in goes away.
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        EXPECT_THAT(
            lines,
            ElementsAre(R"({"frame":300,"call":"level_started","level":3})",
                        R"({"frame":300,"call":"level_failed","level":3,"score":10})",
                        R"({"frame":300,"call":"level_completed","level":3,"score":42})",
                        R"({"frame":300,"call":"custom","name":"New pencil \"opened\"","parameter":3})"));
    }
    StandIn s("{}");
    std::string problem;
    // Opening the log does not create missing directories. The call returns false and puts the
    // system's own text for the error into problem, with no path added.
    EXPECT_FALSE(s.sdk.OpenAnalyticsFile("/nonexistent/dir/analytics.jsonl", problem));
    EXPECT_EQ(problem, "No such file or directory");
}

// A soak run makes calls without end: the stand-in keeps the latest ones, the file every one.
TEST(SdkStandInAnalytics, OnlyTheLatestCallsAreKeptWhileTheFileHasThemAll) {
    const TempDir dir;
    const fs::path path = dir.File("analytics.jsonl");
    StandIn s(R"({"init_frames": 0})");
    std::string problem;
    ASSERT_TRUE(s.sdk.OpenAnalyticsFile(path.string(), problem)) << problem;
    // Five more calls than are kept, so levels 0 to 4 must fall out and level 5 becomes the oldest
    // one.
    const int calls = static_cast<int>(engine::SdkStandIn::kKeptAnalytics) + 5;
    for (int level = 0; level < calls; ++level) s.sdk.TrackLevelStarted(level);
    // The total goes on counting past the limit, unlike the size of the kept list.
    EXPECT_EQ(s.sdk.AnalyticsCalls(), calls);
    ASSERT_EQ(s.sdk.Analytics().size(), engine::SdkStandIn::kKeptAnalytics);
    EXPECT_EQ(s.sdk.Analytics().front().level, 5);
    EXPECT_EQ(s.sdk.Analytics().back().level, calls - 1);
    std::ifstream in(path);
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    // The limit applies to memory alone: the file has a line for level 0 as well, though that
    // entry is no longer kept.
    EXPECT_EQ(lines, calls);
}

TEST(SdkStandInAnswers, ConsentTheRatingGateAndTheRemoteRecordComeFromTheFileOnceInitialised) {
    engine::SdkStandInConfig config =
        Parsed(R"({"init_frames": 2, "consent_applies": "yes", "rate_allowed": true})");
    // Set by hand because the remote record is a separate part of the config, not one of the
    // fields given in this JSON. 1 differs from the default 0, so the checks can tell which record
    // is being served.
    config.remoteConfig.music_track = 1;
    TestWorld t;
    engine::SdkStandIn sdk(t.world.Time(), config);
    t.loop.AddFrameBeginHook(engine::FramePhase::Device, [&] { sdk.Tick(); });
    sdk.Initialize({});
    // The first of the two ticks that initialising takes, so the SDK still has no answers after
    // it.
    t.RunFrames(1);
    EXPECT_EQ(sdk.ConsentApplies(), engine::ConsentApplicability::Unknown) << "no answer yet";
    // Refused although the config allows rating, because initialising has not finished. A caller
    // can't tell this from a real "no" by the result alone.
    EXPECT_FALSE(sdk.CustomRateAppRequest(0));
    EXPECT_EQ(sdk.GameConfig().music_track, 0) << "the SDK's defaults before the remote answer";
    t.RunFrames(1);
    EXPECT_EQ(sdk.ConsentApplies(), engine::ConsentApplicability::Yes);
    EXPECT_TRUE(sdk.CustomRateAppRequest(0));
    EXPECT_EQ(sdk.GameConfig().music_track, 1);
    sdk.RevokeConsent();
    EXPECT_EQ(sdk.ConsentRevocations(), 1);
    // Both requests are on record, the refused one included, so the list shows what was asked and
    // not what was granted.
    EXPECT_THAT(sdk.RateRequests(), ElementsAre(0, 0));

    // "no" has to come out as a definite answer, distinct from the Unknown reported before
    // initialising.
    StandIn declining(R"({"init_frames": 0, "consent_applies": "no", "rate_allowed": false})");
    declining.RunThroughFrame(1);
    EXPECT_EQ(declining.sdk.ConsentApplies(), engine::ConsentApplicability::No);
    EXPECT_FALSE(declining.sdk.CustomRateAppRequest(0));
}

TEST(SdkStandInStrings, TextsByIdInTheLanguageWithEnglishUnderneathAndAMissingIdReadsAsItself) {
    const TempDir dir;
    const fs::path& folder = dir.path;
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded below.
    std::ofstream(folder / "English.json") << R"({"level_caption": "Level", "popup_ok": "OK"})";
    std::ofstream(folder / "German.json") << R"({"level_caption": "Stufe"})";
    engine::StringTable table;
    std::string error;
    ASSERT_TRUE(engine::LoadStringTable(folder.string(), engine::SystemLanguage::German, table, error))
        << error;
    TestWorld t;
    // Texts work without Initialize or a tick. The language comes from the table passed in: the
    // empty config says English, yet the German text is returned.
    engine::SdkStandIn sdk(t.world.Time(), {}, table);
    EXPECT_EQ(sdk.LocalizedString("level_caption"), "Stufe");
    EXPECT_EQ(sdk.LocalizedString("popup_ok"), "OK") << "an id the translation lacks reads in English";
    // LocalizedString gives an unknown id back as its own text, so this query is the way to tell a
    // missing text from a present one.
    EXPECT_FALSE(sdk.HasLocalizedString("no_such_id"));
    EXPECT_EQ(sdk.LocalizedString("no_such_id"), "no_such_id");

    engine::StringTable french;
    ASSERT_TRUE(engine::LoadStringTable(folder.string(), engine::SystemLanguage::French, french, error));
    EXPECT_EQ(*french.Find("level_caption"), "Level") << "no French table: English";

    // A device that says only "Chinese" reads the simplified table; one with a table of its own reads it.
    std::ofstream(folder / "ChineseSimplified.json") << R"({"level_caption": "关卡"})";
    engine::StringTable chinese;
    // Chinese.json does not exist at this point, so the text can only have come from the
    // simplified file.
    ASSERT_TRUE(engine::LoadStringTable(folder.string(), engine::SystemLanguage::Chinese, chinese, error));
    EXPECT_EQ(*chinese.Find("level_caption"), "关卡");
    std::ofstream(folder / "Chinese.json") << R"({"level_caption": "關卡"})";
    // Loads into the same table again: the new text replaces the simplified one, and a file for
    // the exact language wins over the fallback.
    ASSERT_TRUE(engine::LoadStringTable(folder.string(), engine::SystemLanguage::Chinese, chinese, error));
    EXPECT_EQ(*chinese.Find("level_caption"), "關卡");

    // A translation that exists but is malformed fails the load. It does not fall back to English
    // as a missing one does.
    std::ofstream(folder / "German.json") << R"({"level_caption": 3})";
    engine::StringTable broken;
    EXPECT_FALSE(engine::LoadStringTable(folder.string(), engine::SystemLanguage::German, broken, error));
    EXPECT_THAT(error, HasSubstr("German.json: the text of \"level_caption\" must be a string"));
    // English lies beneath the other languages, so its absence is an error rather than one more
    // fallback.
    fs::remove(folder / "English.json");
    EXPECT_FALSE(engine::LoadStringTable(folder.string(), engine::SystemLanguage::English, broken, error));
    EXPECT_THAT(error, HasSubstr("English.json: cannot be read"));

    // The game's own table loads.
    engine::StringTable content;
    // INKLING_SOURCE_DIR has to be defined by the build as a string. This check reads the real
    // content folder, so it depends on the source tree being there when the test runs.
    ASSERT_TRUE(engine::LoadStringTable(std::string(INKLING_SOURCE_DIR) + "/content/strings",
                                        engine::SystemLanguage::English, content, error))
        << error;
    EXPECT_EQ(*content.Find("level_caption"), "Level");
}

TEST(SdkConfigFile, ReadsEveryFieldAndPlacementsInheritWhatTheyLeaveOut) {
    // default_ad differs from the built-in defaults in all three of its fields, so an inherited
    // value can't be mistaken for a built-in one.
    const engine::SdkStandInConfig c = Parsed(R"({
        "ads": {"ad_rewarded_hint": {"available_after_seconds": 2, "length_seconds": 5, "reward": true},
                "ad_interstitial_afterLevel": {"available_after_seconds": 0, "length_seconds": 3},
                "ad_rewarded_pencil": {"available_after_seconds": null}},
        "default_ad": {"available_after_seconds": 1, "length_seconds": 7, "reward": false},
        "init_frames": 4, "consent_applies": "yes", "rate_allowed": false, "language": "German",
        "network": {"ping_ms": null, "reachability": "carrier"}})");
    EXPECT_EQ(c.initFrames, 4);
    // The delay is optional. Comparing it with 2.0 also checks that it holds a value, since an
    // empty optional is never equal to a number.
    EXPECT_EQ(c.ads.at("ad_rewarded_hint").availableAfterSeconds, 2.0);
    EXPECT_TRUE(c.ads.at("ad_rewarded_hint").reward);
    EXPECT_EQ(c.ads.at("ad_interstitial_afterLevel").lengthSeconds, 3.0);
    EXPECT_FALSE(c.ads.at("ad_interstitial_afterLevel").reward) << "from default_ad, listed after it";
    EXPECT_FALSE(c.ads.at("ad_rewarded_pencil").availableAfterSeconds.has_value());
    // The null is an explicit setting and is kept, while the length left out beside it is taken
    // from default_ad.
    EXPECT_EQ(c.ads.at("ad_rewarded_pencil").lengthSeconds, 7.0);
    EXPECT_EQ(c.defaultAd.availableAfterSeconds, 1.0);
    EXPECT_EQ(c.consentApplies, engine::ConsentApplicability::Yes);
    EXPECT_FALSE(c.rateAllowed);
    EXPECT_EQ(c.language, engine::SystemLanguage::German);
    ASSERT_TRUE(c.network);
    // As with the delay, null is a setting of its own: it leaves the ping empty, for a ping that
    // never answers.
    EXPECT_FALSE(c.network->pingMs);
    EXPECT_EQ(c.network->reachability, engine::Reachability::ViaCarrierDataNetwork);

    // Fixes the defaults that apply to whatever a config leaves out. Other tests lean on them,
    // such as the delay of 0 for placements they do not list.
    const engine::SdkStandInConfig defaults = Parsed("{}");
    EXPECT_EQ(defaults.initFrames, 3);
    EXPECT_EQ(defaults.defaultAd.availableAfterSeconds, 0.0);
    EXPECT_EQ(defaults.defaultAd.lengthSeconds, 5.0);
    EXPECT_TRUE(defaults.defaultAd.reward);
    EXPECT_EQ(defaults.consentApplies, engine::ConsentApplicability::Unknown);
    EXPECT_TRUE(defaults.rateAllowed);
    EXPECT_EQ(defaults.language, engine::SystemLanguage::English);
    EXPECT_FALSE(defaults.network) << "no field: the backend's own network";
    // An empty object is not the same as no field: it switches the configured network on and fills
    // in a ping of 40 ms.
    EXPECT_EQ(Parsed(R"({"network": {}})").network->pingMs, 40);
}

TEST(SdkConfigFile, AMalformedFileIsRejectedWithTheFieldAndTheProblem) {
    // Each pair is an input and a part of the message it must give. A misspelt field such as
    // "init_frame" is an error here, so a typing mistake can't quietly leave a default in force.
    // Wrong types, fractions, values out of bounds and misplaced nulls are each reported by field
    // name. 1e999 is valid JSON syntax but too large for a double.
    const std::pair<const char*, const char*> cases[] = {
        {"{", "sdk.json: not valid JSON"},
        {"[]", "sdk.json: expected a JSON object"},
        {R"({"init_frame": 3})", "unknown field \"init_frame\""},
        {R"({"init_frames": -1})", "\"init_frames\" must be a whole number of frames from 0 to 1000000"},
        {R"({"init_frames": 1.5})", "\"init_frames\" must be a whole number"},
        {R"({"ads": []})", "\"ads\" must be an object of placements"},
        {R"({"ads": {"h": 2}})", "\"ads\".\"h\" must be an object"},
        {R"({"ads": {"h": {"length": 2}}})", "\"ads\".\"h\" has an unknown field \"length\""},
        {R"({"ads": {"h": {"available_after_seconds": -1}}})",
         "\"ads\".\"h\".\"available_after_seconds\" must be a number of seconds from 0 to 86400 (or null"},
        {R"({"ads": {"h": {"length_seconds": "5"}}})", "\"ads\".\"h\".\"length_seconds\" must be a number"},
        {R"({"ads": {"h": {"length_seconds": null}}})", "\"length_seconds\" must be a number"},
        {R"({"default_ad": {"reward": 1}})", "\"default_ad\".\"reward\" must be true or false"},
        {R"({"consent_applies": true})", "\"consent_applies\" must be \"yes\", \"no\" or \"unknown\""},
        {R"({"rate_allowed": "yes"})", "\"rate_allowed\" must be true or false"},
        {R"({"language": "Klingon"})", "\"language\" must be a language name"},
        {R"({"network": {"ping_ms": 40.5}})",
         "\"network\".\"ping_ms\" must be a whole number of milliseconds"},
        {R"({"network": {"ping_ms": 60001}})", "from 0 to 60000 (or null: the ping never answers)"},
        {R"({"network": {"reachability": "wifi"}})", "must be \"none\", \"carrier\" or \"lan\""},
        {R"({"network": {"latency": 3}})", "\"network\" has an unknown field \"latency\""},
        {R"({"init_frames": 1e999})", "sdk.json: holds a number out of range"},
    };
    for (const auto& [json, message] : cases) {
        engine::SdkStandInConfig config;
        // 9 differs from the default of 3 and from the values in the cases, so both a reset and a
        // partial write would show.
        config.initFrames = 9;
        std::string error;
        EXPECT_FALSE(engine::ParseSdkConfig(json, "sdk.json", config, error)) << json;
        EXPECT_THAT(error, HasSubstr(message)) << json;
        EXPECT_EQ(config.initFrames, 9) << "a rejected file changes nothing: " << json;
    }
}

TEST(RemoteConfigFile, ReadsItsFieldsAndIgnoresFieldsItDoesNotKnow) {
    engine::CapturingErrorLog log;
    // The opposite policy to the SDK config: an unknown field, even a nested object, is passed
    // over without a log line. The values used are not the defaults, so each check shows that the
    // field was read, and 2147483647 is the largest value 32 bits allow.
    const engine::OrvikGameConfig c = engine::ParseRemoteConfig(
        R"({"pencil_state": 0, "gameplay_sequence": "3 1 2", "music_track": -1, "shop_mode": 2147483647,
            "new_feature": {"x": 1}})",
        "remote.json", log);
    EXPECT_EQ(c.pencil_state, 0);
    EXPECT_EQ(c.gameplay_sequence, "3 1 2");
    EXPECT_EQ(c.music_track, -1);
    EXPECT_EQ(c.shop_mode, 2147483647);
    EXPECT_TRUE(log.Lines().empty());

    const engine::OrvikGameConfig partial =
        engine::ParseRemoteConfig(R"({"gameplay_sequence": null})", "r", log);
    // For this field null is a valid way to say that there is no sequence, so nothing is logged.
    // The fields left out keep their defaults.
    EXPECT_FALSE(partial.gameplay_sequence);
    EXPECT_EQ(partial.pencil_state, 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(RemoteConfigFile, AnyBreakageGivesTheDefaultsAndOneErrorLine) {
    // One bad field throws away the whole record: in the fourth case music_track is a valid 1 but
    // still ends up as 0. 2147483648 is one past the 32-bit maximum and gets the range message,
    // while 18446744073709551616 is 2 to the power 64, too large even for a 64-bit integer, and is
    // reported as not a whole number. The last case shows that a number out of range counts even
    // inside a field that is otherwise ignored.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"pencil_state\": 0", "not valid JSON"},
        {"", "not valid JSON"},
        {"[1, 2]", "expected a JSON object"},
        {R"({"pencil_state": "0", "music_track": 1})", "\"pencil_state\" must be a whole number"},
        {R"({"music_track": true})", "\"music_track\" must be a whole number"},
        {R"({"shop_mode": 1.5})", "\"shop_mode\" must be a whole number"},
        {R"({"shop_mode": 2147483648})", "\"shop_mode\" is outside the 32-bit range"},
        {R"({"music_track": -2147483649})", "\"music_track\" is outside the 32-bit range"},
        {R"({"pencil_state": 18446744073709551616})", "\"pencil_state\" must be a whole number"},
        {R"({"gameplay_sequence": 12})", "\"gameplay_sequence\" must be a string of level numbers or null"},
        {R"({"gameplay_sequence": "1 2", "pencil_state": null})", "\"pencil_state\" must be a whole number"},
        {R"({"pencil_state": 1e999})", "holds a number out of range"},
        {R"({"gameplay_sequence": "1 2", "x": [-1e400]})", "holds a number out of range"},
    };
    for (const auto& [json, problem] : cases) {
        // A new log for each case, so the single line expected below belongs to that case alone.
        engine::CapturingErrorLog log;
        const engine::OrvikGameConfig c = engine::ParseRemoteConfig(json, "remote.json", log);
        EXPECT_EQ(c.pencil_state, 1) << json;
        EXPECT_FALSE(c.gameplay_sequence) << json;
        EXPECT_EQ(c.music_track, 0) << json;
        EXPECT_EQ(c.shop_mode, 0) << json;
        // Fatal, unlike the checks before it, because the next lines index the first entry. A
        // failure here ends the whole test, not just this case.
        ASSERT_EQ(log.Lines().size(), 1u) << json;
        EXPECT_THAT(log.Lines()[0], HasSubstr(std::string("remote.json: ") + problem)) << json;
        EXPECT_THAT(log.Lines()[0], HasSubstr("keeps its defaults"));
    }
    engine::CapturingErrorLog log;
    // A file that can't be read is treated like a broken one: the caller gets a usable record of
    // defaults, and one logged line names the path.
    EXPECT_EQ(engine::LoadRemoteConfigFile("/nonexistent/remote.json", log).pencil_state, 1);
    EXPECT_EQ(log.Count("/nonexistent/remote.json: cannot be read"), 1u);
}

}  // namespace
