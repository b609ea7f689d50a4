#include "services/ads_controller.h"

#include "core/data_manager.h"
#include "core/event_manager.h"
#include "services/orvik_placements.h"

void AdsController::Init() {
    _adPollWait = engine::WaitSeconds{1.0f};

    AdEvents& ads = *m_eventManager.adEvents;
    ads.PingFailed.Subscribe<&AdsController::RaiseEndWaitingForAd>(*this);
    ads.PingFailed.Subscribe<&AdsController::ShowNoConnectionPopUp>(*this);
    ads.PingResolved.Subscribe<&AdsController::StartWaitingForAd>(*this);
    m_eventManager.levelEvents->OnLevelWon.Subscribe<&AdsController::StopWaitingForAd>(*this);
    m_eventManager.levelEvents->OnLevelFinished.Subscribe<&AdsController::StopWaitingForAd>(*this);
    m_eventManager.uiEvents->OpenStore.Subscribe<&AdsController::StopWaitingForAd>(*this);
    m_eventManager.uiEvents->CloseStore.Subscribe<&AdsController::StopWaitingForAd>(*this);
    m_eventManager.settingsEvents->OnPencilChosen.Subscribe<&AdsController::OnPencilChosen>(*this);

    routineHost = &world.ActiveScene().CreateObject("Ads Routines").AddComponent<RoutineHost>();
}

void AdsController::RequestReward(std::string placement, std::function<void(bool)> callback) {
    currAdPlace = std::move(placement);
    currCallback = std::move(callback);
    _requestPending = true;
    // Set before the check starts: a check can answer inside the raise (no network, or an advert ready at
    // once), and the answer clears the flag; setting it afterwards would leave it stuck on and every later
    // request refused.
    dataManager.IsAdsInLoading = true;
    m_eventManager.adEvents->PingStarted.Raise();
}

void AdsController::StartWaitingForAd() {
    if (routineHost) routineHost->StartRoutine(WaitingForAd());
}

engine::Routine AdsController::WaitingForAd() {
    const engine::FrameTime& time = world.Time();
    timeoutForWaitingAds =
        time.RealtimeNanos() + engine::SecondsToNanos(static_cast<double>(timeForWaitingAds));
    // Placement and callback are read at the moment of use: a new request during the wait changes what
    // this one shows.
    while (time.RealtimeNanos() < timeoutForWaitingAds) {
        // Another wait has handed the request over already (two checks can both succeed when a stop let a
        // new request start before the first check answered): showing it again would pay it twice.
        if (!_requestPending) co_return;
        if (!IsRewardedAvailable(currAdPlace)) {
            co_await _adPollWait;
            continue;
        }
        if (currAdPlace == OrvikReward::HINT) m_eventManager.adEvents->OnHintRewardVideoStarted.Raise();
        _requestPending = false;  // before the show: its callback may start the next request
        sdk.ShowRewarded(currAdPlace, currCallback);
        dataManager.IsAdsInLoading = false;
        m_eventManager.adEvents->EndWaitingForAd.Raise();
        co_return;
    }
    dataManager.IsAdsInLoading = false;
    m_eventManager.adEvents->EndWaitingForAd.Raise();
    ShowBadConnectionPopUp();
}

void AdsController::StopWaitingForAd() {
    if (routineHost) routineHost->StopAllRoutines();
    dataManager.IsAdsInLoading = false;
    m_eventManager.adEvents->EndWaitingForAd.Raise();
}

void AdsController::RaiseEndWaitingForAd() {
    m_eventManager.adEvents->EndWaitingForAd.Raise();
}

void AdsController::ShowNoConnectionPopUp() {
    m_eventManager.uiEvents->NoConnectionPopUp.Raise();
    dataManager.IsAdsInLoading = false;
}

void AdsController::ShowBadConnectionPopUp() {
    m_eventManager.uiEvents->BadConnectionPopUp.Raise();
}

void AdsController::OnPencilChosen(PencilItem*) {
    if (dataManager.IsAdsInLoading && currAdPlace == OrvikReward::PENCIL) StopWaitingForAd();
}

void AdsController::ShowInterstitial(std::string_view placement, std::function<void()> isCloseCallback) {
    if (dataManager.LevelShowNumber() > 4 && IsInterstitialAvailable(placement)) {
        auto onClosed = [this, callback = std::move(isCloseCallback)] {
            m_eventManager.adEvents->OnInterstitialFinished.Raise();
            if (callback) callback();
        };
        m_eventManager.adEvents->OnInterstitialStarted.Raise();
        sdk.ShowInterstitial(placement, std::move(onClosed), false);
        return;
    }
    if (isCloseCallback) isCloseCallback();
}

void AdsController::ShowRateUsPopup() {
    if (sdk.CustomRateAppRequest(0)) m_eventManager.uiEvents->ShowRateUSPopUp.Raise();
}

bool AdsController::IsRewardedAvailable(std::string_view placement) const {
    return sdk.IsRewardedAvailable(placement);
}

bool AdsController::IsInterstitialAvailable(std::string_view placement) const {
    return sdk.IsInterstitialAvailable(placement, false);
}
