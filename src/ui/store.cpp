/*
 * Runs a store panel: Init hands the services to the items and ties the balance text to the mode's
 * currency, then Show and Hide fade the panel together with its curtain. Init must come before
 * Hide, which raises its event through the stored event manager. Each new fade first stops the one
 * still running.
 */
#include "ui/store.h"

#include <string>

#include "core/currency_service.h"
#include "core/event_manager.h"
#include "core/hints_service.h"

// Each fade is given both steps; only the one of its direction is used.
namespace {
constexpr float kPanelShowStep = 0.1f;
// From full alpha this takes seven steps: six leave 0.1.
constexpr float kPanelHideStep = 0.15f;
constexpr float kCurtainShowStep = 1.0f;
constexpr float kCurtainHideStep = 0.1f;
}  // namespace

void TopCurtainUI::Show() {
    StopAllRoutines();
    StartRoutine(ShowHideFadeGroup(true, {}, kCurtainShowStep, kCurtainHideStep));
}

void TopCurtainUI::Hide() {
    StopAllRoutines();
    StartRoutine(ShowHideFadeGroup(false, {}, 0.05f, kCurtainHideStep));
}

namespace Managers {

void Store::Init(AdsController& adsController, DataManager& dataManager, EventManager& eventManager,
                 HintsService& hintsService, CurrencyService& currencyService, StoreMode storeMode) {
    _hintsService = &hintsService;
    _currencyService = &currencyService;
    _eventManager = &eventManager;
    storeItems = Owner().GetComponentsInChildren<IStoreItem>();
    for (IStoreItem* item : storeItems)
        item->Init(adsController, dataManager, eventManager, hintsService, currencyService, *this);
    for (const engine::Ref<ButtonController>& button : closeButtons) {
        if (button) button->OnClicked.Subscribe<&Store::Hide>(*this);
    }
    HandleShopMode(storeMode);
}

void Store::HandleShopMode(StoreMode storeMode) {
    switch (storeMode) {
        case StoreMode::coins1:
        case StoreMode::coins2:
            // Filled in here so the text is right before the first update arrives.
            SetIncomeCount(_currencyService->CurrencyAmount());
            _currencyService->OnSoftCurrencyCountUpdated.Subscribe<&Store::SetIncomeCount>(*this);
            break;
        case StoreMode::hints:
            SetIncomeCount(_hintsService->HintsAmount());
            _hintsService->OnHintsCountUpdated.Subscribe<&Store::SetIncomeCount>(*this);
            break;
        // The balance text stays as it was and follows no service.
        case StoreMode::none:
            break;
    }
}

void Store::SetIncomeCount(int32_t count) {
    if (incomeCount) incomeCount->text = std::to_string(count);
}

void Store::Show() {
    // Stopping a running Hide also drops its end callback, which would otherwise lower the curtain
    // behind the reopened panel.
    StopAllRoutines();
    if (_topCurtainUI) _topCurtainUI->Show();
    StartRoutine(ShowHideFadeGroup(true, {}, kPanelShowStep, 0.1f));
}

void Store::Hide() {
    StopAllRoutines();
    StartRoutine(ShowHideFadeGroup(
        false,
        [curtain = _topCurtainUI] {
            // Runs once the panel has faded out; the Ref is tested then because the curtain may be
            // gone.
            if (curtain) curtain->Hide();
        },
        0.05f, kPanelHideStep));
    // At once, while the fade has only begun: it also ends an advert wait an item started.
    _eventManager->uiEvents->CloseStore.Raise();
}

}  // namespace Managers
