// A rewarded store item: its button asks for a rewarded advert (placement "ad_rewarded_shopHint", for
// hints and coins alike); when the advert pays, its count of hints or coins is added to the balance. While
// it waits for the advert it shows its loading look, until any AdEvents.EndWaitingForAd.
#pragma once

#include <cstdint>

#include "platform/scene.h"
#include "ui/button_controller.h"
#include "ui/store.h"
#include "ui/store_items_config.h"

class RewardInStore final : public engine::Component, public IStoreItem {
public:
    // Set by the template.
    /// How many hints or coins one advert grants.
    int32_t incomeCount = 0;
    RewardInStoreType _rewardInStoreType = RewardInStoreType::hints;
    engine::Ref<ButtonController> _buttonController;
    /// The item's normal look, and its look while it waits for an advert.
    engine::Ref<engine::SceneObject> defaultStateObjects;
    engine::Ref<engine::SceneObject> loadingStateObjects;

    void Init(AdsController& adsController, DataManager& dataManager, EventManager& eventManager,
              HintsService& hintsService, CurrencyService& currencyService, Managers::Store& store) override;

private:
    void OnButtonClicked();
    void RewardedCallback(bool result);
    void StartWaitingForAd();
    void EndWaitingForAd();

    HintsService* _hintsService = nullptr;
    CurrencyService* _currencyService = nullptr;
    AdsController* _adsController = nullptr;
    DataManager* _dataManager = nullptr;
    EventManager* _eventManager = nullptr;
    engine::Ref<Managers::Store> _store;
};
