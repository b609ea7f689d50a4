// The advert placements sent to the SDK. Every part that requests an advert uses these values.
#pragma once

class OrvikReward {
public:
    static constexpr const char* HINT = "ad_rewarded_hint";
    /// Every rewarded store item, hint and coin rewards alike.
    static constexpr const char* HINT_IN_STORE = "ad_rewarded_shopHint";
    static constexpr const char* PENCIL = "ad_rewarded_pencil";
};

class OrvikInterstitial {
public:
    static constexpr const char* AFTER_LEVEL = "ad_interstitial_afterLevel";
};
