#include "ui/reward_in_store.h"

#include <string>

#include "core/currency_service.h"
#include "core/data_manager.h"
#include "core/event_manager.h"
#include "core/hints_service.h"
#include "services/ads_controller.h"
#include "services/orvik_placements.h"

void RewardInStore::Init(AdsController& adsController, DataManager& dataManager, EventManager& eventManager,
                         HintsService& hintsService, CurrencyService& currencyService,
                         Managers::Store& store) {
    _hintsService = &hintsService;
    _currencyService = &currencyService;
    _adsController = &adsController;
    _dataManager = &dataManager;
    _eventManager = &eventManager;
    _store = &store;
    _eventManager->adEvents->EndWaitingForAd.Subscribe<&RewardInStore::EndWaitingForAd>(*this);
    if (_buttonController) _buttonController->OnClicked.Subscribe<&RewardInStore::OnButtonClicked>(*this);
}

void RewardInStore::OnButtonClicked() {
    // One rewarded request at a time, game-wide.
    if (_dataManager->IsAdsInLoading) return;
    // The loading look goes on before the request: a request can end inside the call (a check that fails
    // at once), and its AdEvents.EndWaitingForAd must find the item waiting, or the look would stay.
    StartWaitingForAd();
    _adsController->RequestReward(std::string(OrvikReward::HINT_IN_STORE),
                                  [self = engine::Ref<RewardInStore>(this)](bool result) {
                                      if (self) self->RewardedCallback(result);
                                  });
}

void RewardInStore::StartWaitingForAd() {
    if (defaultStateObjects) defaultStateObjects->SetActive(false);
    if (loadingStateObjects) loadingStateObjects->SetActive(true);
}

void RewardInStore::EndWaitingForAd() {
    if (defaultStateObjects) defaultStateObjects->SetActive(true);
    if (loadingStateObjects) loadingStateObjects->SetActive(false);
}

void RewardInStore::RewardedCallback(bool result) {
    if (!result) return;
    if (_rewardInStoreType == RewardInStoreType::coins) {
        _currencyService->Add(incomeCount);
    } else {
        _hintsService->Add(incomeCount);
    }
}
