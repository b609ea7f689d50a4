// The ads-and-analytics SDK with its remote configuration, as the game uses it. Every callback the SDK
// invokes arrives on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system.h"

namespace engine {

/// The SDK's language enumeration; numbered like SystemLanguage, so English is 10.
using OrvikLanguage = SystemLanguage;

/// The record handed to the SDK's initialise operation. Initial values are those of a fresh record.
struct OrvikConfig {
    std::string appKey;
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    bool attributionConfigUpdate = false;
    std::function<void()> remoteConfigUpdated;
    std::function<void(const std::string&)> notificationTokenReceived;
    OrvikLanguage overrideSystemLanguage = OrvikLanguage::English;
    int32_t overrideAnalyticSegment = -1;
    bool disableAutoBanner = false;
    bool disableAutoBannerTimeouts = false;
    bool customNotificationRequest = false;
    bool useCustomGdprConsentPopup = false;
};

/// The remote game configuration record. Before any remote answer the SDK holds its defaults:
/// pencil on, no remote sequence, music track 0, store mode 0.
struct OrvikGameConfig {
    int32_t pencil_state = 1;
    std::optional<std::string> gameplay_sequence;  // absent: none
    int32_t music_track = 0;
    int32_t shop_mode = 0;
};

/// The SDK's answer to whether privacy-consent rules apply to the player.
enum class ConsentApplicability : uint8_t { Unknown, Yes, No };

class Sdk {
public:
    virtual ~Sdk() = default;

    // Start-up.
    virtual void Initialize(const OrvikConfig& config) = 0;
    virtual bool IsInitialized() const = 0;

    /// The current remote game configuration record; exists once the SDK reports initialised.
    virtual const OrvikGameConfig& GameConfig() const = 0;

    // Adverts by placement.
    virtual bool IsRewardedAvailable(std::string_view placement) = 0;
    /// Shows a rewarded advert; `onClosed` is invoked once when it closes, with true when the reward was
    /// earned.
    virtual void ShowRewarded(std::string_view placement, std::function<void(bool)> onClosed) = 0;
    virtual bool IsInterstitialAvailable(std::string_view placement, bool countdown) = 0;
    /// Shows an interstitial; `onClosed` is invoked once when it closes.
    virtual void ShowInterstitial(std::string_view placement, std::function<void()> onClosed,
                                  bool countdown) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;

    // Analytics.
    virtual void TrackLevelStarted(int32_t level) = 0;
    virtual void TrackLevelCompleted(int32_t level, int32_t score) = 0;
    virtual void TrackLevelFailed(int32_t level, int32_t score) = 0;
    virtual void TrackCustomEvent(std::string_view name, int32_t parameter) = 0;

    // Localized strings by id, in the player's language.
    virtual bool HasLocalizedString(std::string_view id) const = 0;
    virtual std::string LocalizedString(std::string_view id) const = 0;

    // Privacy consent.
    virtual ConsentApplicability ConsentApplies() const = 0;
    virtual void RevokeConsent() = 0;

    /// The gate of the game's own rating pop-up: true when it may be shown now.
    virtual bool CustomRateAppRequest(int32_t rating) = 0;
};

}  // namespace engine
