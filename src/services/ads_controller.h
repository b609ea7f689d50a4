// Every advert the game shows goes through here. A rewarded request has the connectivity checked
// (AdEvents.PingStarted), then waits up to 7 s of real time for the SDK to have an advert ready, polling
// once per second of game time, and hands the advert with the caller's callback to the SDK. Interstitials
// are shown when the player leaves a won level. It also gates the rating pop-up.
//
// The callback of a rewarded request runs at most once, only with the SDK's answer, and never when the
// request ends without an advert. AdEvents.EndWaitingForAd is raised whenever a request ends, whatever the
// way, and on every level win, level finish, store opening and store closing.
#pragma once

#include <functional>
#include <string>

#include "platform/frame_loop.h"
#include "platform/scene.h"
#include "platform/sdk.h"
#include "services/routine_host.h"

class DataManager;
class EventManager;
class PencilItem;

class AdsController {
public:
    /// Seconds of real time a rewarded request waits for an available advert after the connectivity check.
    static constexpr float timeForWaitingAds = 7.0f;

    struct Wiring {
        EventManager& eventManager;
        DataManager& dataManager;
        engine::Sdk& sdk;
        engine::World& world;
    };
    explicit AdsController(const Wiring& wiring)
        : m_eventManager(wiring.eventManager),
          dataManager(wiring.dataManager),
          sdk(wiring.sdk),
          world(wiring.world) {}
    AdsController(const AdsController&) = delete;
    AdsController& operator=(const AdsController&) = delete;

    EventManager& m_eventManager;
    DataManager& dataManager;
    engine::Sdk& sdk;
    engine::World& world;

    void Init();

    /// Starts a rewarded request for `placement` and returns at once. A request still pending is replaced
    /// without notice; its callback is never invoked.
    void RequestReward(std::string placement, std::function<void(bool)> callback);
    /// Shows an interstitial when the shown level number is above 4 and the SDK has one; in every case
    /// `isCloseCallback` runs exactly once: when the advert closes, or at once.
    void ShowInterstitial(std::string_view placement, std::function<void()> isCloseCallback);
    /// Raises UiEvents.ShowRateUSPopUp when the SDK allows the game's rating pop-up now.
    void ShowRateUsPopup();

    /// Every routine of the advert flow runs on it (created by Init).
    engine::Ref<RoutineHost> routineHost;

private:
    bool IsRewardedAvailable(std::string_view placement) const;
    bool IsInterstitialAvailable(std::string_view placement) const;
    engine::Routine WaitingForAd();
    void StartWaitingForAd();
    void StopWaitingForAd();
    void RaiseEndWaitingForAd();
    void ShowNoConnectionPopUp();
    void ShowBadConnectionPopUp();
    void OnPencilChosen(PencilItem* item);

    std::string currAdPlace;
    std::function<void(bool)> currCallback;
    /// A request was made and not yet handed to the SDK. Stops leave it set: a check that succeeds after a
    /// stop may still show the advert.
    bool _requestPending = false;
    /// One wait object of 1 s of game time, shared by every pause between polls.
    engine::WaitSeconds _adPollWait{};
    /// Deadline of the running availability wait, on the real-time clock.
    engine::Nanos timeoutForWaitingAds = 0;
};
