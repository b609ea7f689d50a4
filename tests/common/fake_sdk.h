// An SDK whose adverts a test controls: availability from a given real time on, shows recorded with their
// callbacks (closed by the test), availability queries recorded with their times.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/frame_loop.h"
#include "platform/sdk.h"

class FakeSdk final : public engine::Sdk {
public:
    explicit FakeSdk(const engine::FrameTime& time) : time_(time) {}

    /// Real time from which rewarded adverts are available; none: never.
    std::optional<double> rewardedFrom;
    bool interstitialAvailable = true;
    /// Seconds of real time of each rewarded availability query.
    std::vector<double> rewardedQueries;
    struct Shown {
        std::string placement;
        std::function<void(bool)> onRewarded;
        std::function<void()> onClosed;
    };
    std::vector<Shown> shown;
    /// Localized strings by id; a missing id reads as itself.
    std::map<std::string, std::string, std::less<>> strings;
    engine::ConsentApplicability consent = engine::ConsentApplicability::No;
    int consentRevocations = 0;
    /// The remote game configuration it delivers.
    engine::OrvikGameConfig gameConfig;

    void Initialize(const engine::OrvikConfig&) override {}
    bool IsInitialized() const override { return true; }
    const engine::OrvikGameConfig& GameConfig() const override { return gameConfig; }
    bool IsRewardedAvailable(std::string_view) override {
        rewardedQueries.push_back(Now());
        return rewardedFrom && Now() >= *rewardedFrom;
    }
    void ShowRewarded(std::string_view placement, std::function<void(bool)> onClosed) override {
        shown.push_back({std::string(placement), std::move(onClosed), {}});
    }
    bool IsInterstitialAvailable(std::string_view, bool) override { return interstitialAvailable; }
    void ShowInterstitial(std::string_view placement, std::function<void()> onClosed, bool) override {
        shown.push_back({std::string(placement), {}, std::move(onClosed)});
    }
    void ShowBanner() override {}
    void HideBanner() override {}
    void TrackLevelStarted(int32_t) override {}
    void TrackLevelCompleted(int32_t, int32_t) override {}
    void TrackLevelFailed(int32_t, int32_t) override {}
    void TrackCustomEvent(std::string_view, int32_t) override {}
    bool HasLocalizedString(std::string_view) const override { return false; }
    std::string LocalizedString(std::string_view id) const override {
        const auto it = strings.find(id);
        return it == strings.end() ? std::string(id) : it->second;
    }
    engine::ConsentApplicability ConsentApplies() const override { return consent; }
    void RevokeConsent() override { ++consentRevocations; }
    bool CustomRateAppRequest(int32_t) override { return true; }

private:
    double Now() const { return engine::NanosToSeconds(time_.RealtimeNanos()); }
    const engine::FrameTime& time_;
};
