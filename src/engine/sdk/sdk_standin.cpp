#include "engine/sdk/sdk_standin.h"

namespace engine {

void SdkStandIn::Initialize(const OrvikConfig& config) {
    received_ = config;
    initializeCalled_ = true;
    framesSinceInitialize_ = 0;
    initialized_ = config_.initFrames <= 0;
}

void SdkStandIn::Tick() {
    if (!initializeCalled_ || initialized_) return;
    if (++framesSinceInitialize_ >= config_.initFrames) initialized_ = true;
}

// Adverts: this stand-in has no advert inventory yet, so none is ever available and nothing is shown.
bool SdkStandIn::IsRewardedAvailable(std::string_view) { return false; }
void SdkStandIn::ShowRewarded(std::string_view, std::function<void(bool)> onClosed) {
    if (onClosed) onClosed(false);
}
bool SdkStandIn::IsInterstitialAvailable(std::string_view, bool) { return false; }
void SdkStandIn::ShowInterstitial(std::string_view, std::function<void()> onClosed, bool) {
    if (onClosed) onClosed();
}

void SdkStandIn::TrackLevelStarted(int32_t level) { analytics_.push_back({"level_started", level, 0, {}, 0}); }
void SdkStandIn::TrackLevelCompleted(int32_t level, int32_t score) {
    analytics_.push_back({"level_completed", level, score, {}, 0});
}
void SdkStandIn::TrackLevelFailed(int32_t level, int32_t score) {
    analytics_.push_back({"level_failed", level, score, {}, 0});
}
void SdkStandIn::TrackCustomEvent(std::string_view name, int32_t parameter) {
    analytics_.push_back({"custom", 0, 0, std::string(name), parameter});
}

bool SdkStandIn::HasLocalizedString(std::string_view) const { return false; }
std::string SdkStandIn::LocalizedString(std::string_view id) const { return std::string(id); }

}  // namespace engine
