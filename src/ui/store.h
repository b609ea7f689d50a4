// The store panels and what they are made of: a panel (Managers::Store) fades in over a top curtain
// (TopCurtainUI) and offers items (IStoreItem) that grant hints or coins; StoresHolder sits at the root of
// the panels' template and names the three panels. StoreManager creates them and picks the mode's panel.
//
// A panel fades in by 0.1 alpha per frame and out by 0.15; its curtain is up after its first step and falls
// by 0.1 per frame, once the panel has faded out. Closing raises UiEvents.CloseStore at once.
#pragma once

#include <vector>

#include "levels/store_mode.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "ui/base_show_hide_ui.h"
#include "ui/button_controller.h"

class AdsController;
class CurrencyService;
class DataManager;
class EventManager;
class HintsService;

namespace Managers {
class Store;
}

/// A store item, given the references of the panel that owns it.
class IStoreItem {
public:
    virtual ~IStoreItem() = default;
    virtual void Init(AdsController& adsController, DataManager& dataManager, EventManager& eventManager,
                      HintsService& hintsService, CurrencyService& currencyService,
                      Managers::Store& store) = 0;
};

/// The band shown over the top of the screen together with a panel.
class TopCurtainUI final : public BaseShowHideUi {
public:
    void Show();
    void Hide();
};

namespace Managers {

class Store final : public BaseShowHideUi {
public:
    /// Shows the balance of the mode's currency.
    engine::Ref<engine::Text> incomeCount;
    /// Every button that closes the panel.
    std::vector<engine::Ref<ButtonController>> closeButtons;
    engine::Ref<TopCurtainUI> _topCurtainUI;
    /// The items found by Init, in hierarchy order.
    std::vector<IStoreItem*> storeItems;

    void Init(AdsController& adsController, DataManager& dataManager, EventManager& eventManager,
              HintsService& hintsService, CurrencyService& currencyService, StoreMode storeMode);
    void Show();
    void Hide();

private:
    void HandleShopMode(StoreMode storeMode);
    void SetIncomeCount(int32_t count);

    HintsService* _hintsService = nullptr;
    CurrencyService* _currencyService = nullptr;
    EventManager* _eventManager = nullptr;
};

}  // namespace Managers

/// The root of the panels' template.
class StoresHolder final : public engine::Component {
public:
    engine::Ref<Managers::Store> HintsStore;
    engine::Ref<Managers::Store> CoinsStore1;
    engine::Ref<Managers::Store> CoinsStore2;
};
