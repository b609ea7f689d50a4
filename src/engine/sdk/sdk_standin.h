// The ads-and-analytics SDK stand-in used on the desktop and headless backends. It behaves like the real
// SDK from the game's side: it initialises some frames after Initialize, holds the remote game
// configuration, and records analytics calls. Its behaviour comes from SdkStandInConfig (`--sdk FILE`).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdk.h"

namespace engine {

struct SdkStandInConfig {
    /// Frames between Initialize and reporting initialised (0: at once).
    int initFrames = 3;
    OrvikGameConfig remoteConfig;
};

/// One analytics call, as the stand-in recorded it.
struct AnalyticsRecord {
    std::string kind;  // "level_started", "level_completed", "level_failed", "custom"
    int32_t level = 0;
    int32_t score = 0;
    std::string name;
    int32_t parameter = 0;
};

class SdkStandIn final : public Sdk {
public:
    explicit SdkStandIn(SdkStandInConfig config) : config_(std::move(config)) {}

    /// Advances the stand-in by one frame (a frame-begin hook of the device phase).
    void Tick();

    void Initialize(const OrvikConfig& config) override;
    bool IsInitialized() const override { return initialized_; }
    const OrvikGameConfig& GameConfig() const override { return config_.remoteConfig; }

    bool IsRewardedAvailable(std::string_view placement) override;
    void ShowRewarded(std::string_view placement, std::function<void(bool)> onClosed) override;
    bool IsInterstitialAvailable(std::string_view placement, bool countdown) override;
    void ShowInterstitial(std::string_view placement, std::function<void()> onClosed, bool countdown) override;
    void ShowBanner() override { bannerShown_ = true; }
    void HideBanner() override { bannerShown_ = false; }

    void TrackLevelStarted(int32_t level) override;
    void TrackLevelCompleted(int32_t level, int32_t score) override;
    void TrackLevelFailed(int32_t level, int32_t score) override;
    void TrackCustomEvent(std::string_view name, int32_t parameter) override;

    bool HasLocalizedString(std::string_view id) const override;
    std::string LocalizedString(std::string_view id) const override;

    ConsentApplicability ConsentApplies() const override { return ConsentApplicability::Unknown; }
    void RevokeConsent() override {}
    bool CustomRateAppRequest(int32_t) override { return false; }

    // For tests and automation.
    bool InitializeCalled() const { return initializeCalled_; }
    const OrvikConfig& ReceivedConfig() const { return received_; }
    const std::vector<AnalyticsRecord>& Analytics() const { return analytics_; }
    bool BannerShown() const { return bannerShown_; }

private:
    SdkStandInConfig config_;
    OrvikConfig received_;
    bool initializeCalled_ = false;
    bool initialized_ = false;
    int framesSinceInitialize_ = 0;
    bool bannerShown_ = false;
    std::vector<AnalyticsRecord> analytics_;
};

}  // namespace engine
