// The ads-and-analytics SDK stand-in used on the desktop and headless backends. It behaves like the real
// SDK from the game's side: it initialises some frames after Initialize, serves adverts by placement on a
// timeline of real time, holds the remote game configuration, the localized strings, the consent answer
// and the rating gate, and records analytics calls. Its behaviour comes from SdkStandInConfig (`--sdk
// FILE`, docs/automation.md).
//
// Callbacks: every advert callback is invoked from Tick (a frame-begin hook of the device phase), never
// inside the show call, so the game sees them where a real SDK would deliver them: on the main thread, at a
// frame boundary.
//
// Advert timeline, per placement, on the real-time clock of the frame loop: the first advert is ready
// `availableAfterSeconds` after the SDK initialised, each later one that long after the previous one
// closed. One advert plays at a time; while it plays nothing else is available. A shown advert closes by
// itself `lengthSeconds` later (a rewarded one then pays its configured reward), or earlier through
// CloseAdvertEarly (no reward). A show that cannot play (nothing ready, another advert on screen, the SDK
// not initialised) closes on the next tick: a rewarded callback with false, an interstitial's close call.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/output_file.h"
#include "engine/net/simulated_network.h"
#include "engine/sdk/string_table.h"
#include "platform/frame_loop.h"
#include "platform/sdk.h"

namespace engine {

/// How the stand-in serves the adverts of one placement.
struct AdvertBehaviour {
    /// Seconds of real time until an advert is ready (see the timeline above); none: never ready.
    std::optional<double> availableAfterSeconds = 0.0;
    /// Seconds of real time an advert plays before it closes by itself.
    double lengthSeconds = 5.0;
    /// Whether a rewarded advert watched to its end earns the reward (interstitials ignore it).
    bool reward = true;
};

struct SdkStandInConfig {
    /// Frames between Initialize and reporting initialised (0: at once).
    int initFrames = 3;
    /// Placements with a behaviour of their own.
    std::map<std::string, AdvertBehaviour, std::less<>> ads;
    /// Every other placement.
    AdvertBehaviour defaultAd;
    /// The consent answer once initialised (Unknown before).
    ConsentApplicability consentApplies = ConsentApplicability::Unknown;
    /// The rating gate's answer once initialised (false before).
    bool rateAllowed = true;
    /// The device's system language (`--language` wins over the file).
    SystemLanguage language = SystemLanguage::English;
    /// The `network` field: a simulated network for this run. None: the backend's default network.
    std::optional<SimulatedNetworkConfig> network;
    /// The remote game configuration delivered at initialisation (`--remote-config FILE`).
    OrvikGameConfig remoteConfig;
};

/// One analytics call, as the stand-in recorded it.
struct AnalyticsRecord {
    int64_t frame = 0;
    std::string call;  // "level_started", "level_completed", "level_failed", "custom"
    int32_t level = 0;
    int32_t score = 0;
    std::string name;  // custom events
    int32_t parameter = 0;
};

enum class AdvertKind : uint8_t { Rewarded, Interstitial };

/// The advert on screen, for the desktop backend's advert panel.
struct ShowingAdvert {
    std::string placement;
    AdvertKind kind = AdvertKind::Rewarded;
    /// Seconds of real time until it closes by itself (0 once it is due to close).
    double remainingSeconds = 0.0;
    /// Whether watching it to the end pays a reward.
    bool rewardOnCompletion = false;
};

class SdkStandIn final : public Sdk {
public:
    /// `time` is the frame loop's clock and must outlive the stand-in.
    explicit SdkStandIn(const FrameTime& time, SdkStandInConfig config = {}, StringTable strings = {});

    /// Advances the stand-in by one frame: initialisation, advert closes and every due callback.
    void Tick();

    void Initialize(const OrvikConfig& config) override;
    bool IsInitialized() const override { return initialized_; }
    /// The SDK's defaults until initialised, then the configured remote record.
    const OrvikGameConfig& GameConfig() const override {
        return initialized_ ? config_.remoteConfig : defaults_;
    }

    bool IsRewardedAvailable(std::string_view placement) override { return IsReady(placement); }
    void ShowRewarded(std::string_view placement, std::function<void(bool)> onClosed) override;
    /// The countdown option is accepted and ignored.
    bool IsInterstitialAvailable(std::string_view placement, bool countdown) override;
    void ShowInterstitial(std::string_view placement, std::function<void()> onClosed,
                          bool countdown) override;
    void ShowBanner() override { bannerShown_ = true; }
    void HideBanner() override { bannerShown_ = false; }

    void TrackLevelStarted(int32_t level) override;
    void TrackLevelCompleted(int32_t level, int32_t score) override;
    void TrackLevelFailed(int32_t level, int32_t score) override;
    void TrackCustomEvent(std::string_view name, int32_t parameter) override;

    /// Strings are bundled with the stand-in, so they are there before initialisation too.
    bool HasLocalizedString(std::string_view id) const override { return strings_.Find(id) != nullptr; }
    /// The text of `id`, or `id` itself when the table has none.
    std::string LocalizedString(std::string_view id) const override;

    ConsentApplicability ConsentApplies() const override;
    void RevokeConsent() override { ++consentRevocations_; }
    bool CustomRateAppRequest(int32_t rating) override;

    // For the desktop advert panel.
    /// The advert on screen, if any.
    std::optional<ShowingAdvert> CurrentAdvert() const;
    /// The player closed the advert before its end: it closes on the next tick without a reward (unless
    /// its time was already up). Returns false when no advert is on screen.
    bool CloseAdvertEarly();

    /// Appends every analytics call from now on to `path` as one JSON line (the file starts afresh).
    /// Returns false, with the reason in `problem`, when the file cannot be written.
    bool OpenAnalyticsFile(const std::string& path, std::string& problem);
    /// Empty while every analytics line has been written; else why one was not (later ones are lost too).
    const std::string& AnalyticsFileFailure() const;

    // For tests and automation.
    bool InitializeCalled() const { return initializeCalled_; }
    const OrvikConfig& ReceivedConfig() const { return received_; }
    /// The latest analytics calls, oldest first: at most kKeptAnalytics, so that a run of any length keeps
    /// a bounded record (the file of OpenAnalyticsFile has every call).
    const std::deque<AnalyticsRecord>& Analytics() const { return analytics_; }
    /// Every analytics call since the start, including those no longer kept.
    int64_t AnalyticsCalls() const { return analyticsCalls_; }
    static constexpr size_t kKeptAnalytics = 1024;
    bool BannerShown() const { return bannerShown_; }
    int ConsentRevocations() const { return consentRevocations_; }
    /// The ratings passed to CustomRateAppRequest, in order.
    const std::vector<int32_t>& RateRequests() const { return rateRequests_; }
    /// The JSON line written for `record` (without the line break).
    static std::string FormatAnalyticsLine(const AnalyticsRecord& record);

private:
    struct Playing {
        std::string placement;
        AdvertKind kind;
        Nanos endsAt;
        bool reward;
        bool closedEarly = false;
        std::function<void(bool)> onRewarded;
        std::function<void()> onClosed;
    };

    const AdvertBehaviour& BehaviourOf(std::string_view placement) const;
    bool IsReady(std::string_view placement) const;
    /// Starts `placement` when it is ready; returns false when it cannot play.
    bool Start(std::string_view placement, AdvertKind kind, std::function<void(bool)> onRewarded,
               std::function<void()> onClosed);
    void Record(const char* call, int32_t level, int32_t score, std::string name, int32_t parameter);

    const FrameTime& time_;
    SdkStandInConfig config_;
    StringTable strings_;
    const OrvikGameConfig defaults_{};
    OrvikConfig received_;
    bool initializeCalled_ = false;
    bool initialized_ = false;
    int framesSinceInitialize_ = 0;
    Nanos initializedAt_ = 0;
    /// When each placement that has shown an advert has its next one ready.
    std::map<std::string, Nanos, std::less<>> readyAt_;
    std::optional<Playing> playing_;
    /// Callbacks for the next tick (shows that could not play).
    std::vector<std::function<void()>> due_;
    bool bannerShown_ = false;
    int consentRevocations_ = 0;
    std::vector<int32_t> rateRequests_;
    std::deque<AnalyticsRecord> analytics_;
    int64_t analyticsCalls_ = 0;
    std::unique_ptr<OutputFile> analyticsFile_;
};

}  // namespace engine
