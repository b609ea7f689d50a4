/*
 * Decides separately whether the balance display is visible and which chip it holds. Check works
 * on the fade group of the whole display and repeats after each finished level until the display
 * is shown. HandleView picks the chip once, by store mode, even while the display is hidden, so
 * the chip is ready when it appears. The chosen chip then follows its service's balance by itself.
 */
#include "ui/currency_ui.h"

#include <string>

#include "core/currency_service.h"
#include "core/data_manager.h"
#include "core/event_manager.h"
#include "core/hints_service.h"
#include "levels/config_manager.h"

namespace {

/// The number, or the plus mark in its place when nothing is left.
void ShowCount(int32_t count, engine::Text* countText, engine::SceneObject* plusImage) {
    // The text is written even when it is about to be disabled, so it never holds an outdated
    // number. A count of 3 shows "3"; 0 or less shows the plus mark.
    if (countText) countText->text = std::to_string(count);
    const bool none = count <= 0;
    if (plusImage) plusImage->SetActive(none);
    if (countText) countText->SetEnabled(!none);
}

void SetGroupInteractable(engine::FadeGroup* group, bool state) {
    if (!group) return;
    group->interactable = state;
    group->blocksInput = state;
}

}  // namespace

// ---- HintsUI ----

void HintsUI::Init() {
    if (openStoreButton) openStoreButton->OnClicked.Subscribe<&HintsUI::OnButtonClicked>(*this);
    _hintsService->OnHintsCountUpdated.Subscribe<&HintsUI::OnHintsCountUpdated>(*this);
    // Draws the current balance at once instead of waiting for the next change.
    OnHintsCountUpdated(_hintsService->HintsAmount());
}

void HintsUI::OnHintsCountUpdated(int32_t count) {
    ShowCount(count, countText.Get(), plusImage.Get());
}

void HintsUI::OnButtonClicked() {
    _eventManager->uiEvents->OpenStore.Raise();
}

void HintsUI::SetInteractableState(bool state) {
    SetGroupInteractable(_fadeGroup.Get(), state);
}

// ---- CoinsUI ----

void CoinsUI::Init() {
    if (openStoreButton) openStoreButton->OnClicked.Subscribe<&CoinsUI::OnButtonClicked>(*this);
    _currencyService->OnSoftCurrencyCountUpdated.Subscribe<&CoinsUI::OnCoinsCountUpdated>(*this);
    OnCoinsCountUpdated(_currencyService->CurrencyAmount());
}

void CoinsUI::OnCoinsCountUpdated(int32_t count) {
    ShowCount(count, countText.Get(), plusImage.Get());
}

void CoinsUI::OnButtonClicked() {
    _eventManager->uiEvents->OpenStore.Raise();
}

void CoinsUI::SetInteractableState(bool state) {
    SetGroupInteractable(_fadeGroup.Get(), state);
}

// ---- CurrencyUI ----

void CurrencyUI::Init() {
    // Subscribed before the first Check, because Check removes the subscription when it shows the
    // display. In the other order the subscription would be added after that removal and stay.
    _eventManager->levelEvents->OnLevelFinished.Subscribe<&CurrencyUI::Check>(*this);
    Check();
    HandleView();
}

void CurrencyUI::Check() {
    // With a store, number 2 hides the display and keeps the subscription, while number 3 shows
    // it. Without a store even number 1 shows it at once.
    if (_dataManager->LevelShowNumber() <= 2 && _configManager->GetShopMode() != StoreMode::none) {
        Hide();
        return;
    }
    Show();
    // From here on no check can hide the display again, even if the level number is set back to 1
    // or 2.
    _eventManager->levelEvents->OnLevelFinished.Unsubscribe<&CurrencyUI::Check>(*this);
}

void CurrencyUI::HandleView() {
    switch (_configManager->GetShopMode()) {
        case StoreMode::hints:
            ShowHintsUI();
            break;
        case StoreMode::coins1:
        case StoreMode::coins2:
            ShowCoinsUI();
            break;
        case StoreMode::none:
            // Chosen once: the balance the player has now, shown without a store to open.
            if (_hintsService->HintsAmount() >= 1) {
                _hintsService->OnHintsCountUpdated.Subscribe<&CurrencyUI::WaitForZeroHintsAndShowDefault>(
                    *this);
                ShowHintsUI();
                // ShowHintsUI has just connected the store button through Init, so the chip must
                // be made inert afterwards; this is what keeps the store from opening in this
                // mode.
                if (hintsUI) hintsUI->SetInteractableState(false);
            } else if (_currencyService->CurrencyAmount() >= 1) {
                _currencyService->OnSoftCurrencyCountUpdated
                    .Subscribe<&CurrencyUI::WaitForZeroCoinsAndShowDefault>(*this);
                ShowCoinsUI();
                if (coinsUI) coinsUI->SetInteractableState(false);
            } else {
                HideBoth();
            }
            break;
    }
}

void CurrencyUI::ShowHintsUI() {
    if (hintsUI) hintsUI->Owner().SetActive(true);
    if (coinsUI) coinsUI->Owner().SetActive(false);
    // Init subscribes the chip to its button and its service, so it belongs to the chip that is
    // chosen and should run once.
    if (hintsUI) hintsUI->Init();
}

void CurrencyUI::ShowCoinsUI() {
    if (hintsUI) hintsUI->Owner().SetActive(false);
    if (coinsUI) coinsUI->Owner().SetActive(true);
    if (coinsUI) coinsUI->Init();
}

void CurrencyUI::HideBoth() {
    if (hintsUI) hintsUI->Owner().SetActive(false);
    if (coinsUI) coinsUI->Owner().SetActive(false);
}

void CurrencyUI::WaitForZeroHintsAndShowDefault(int32_t count) {
    if (count != 0) return;
    HideBoth();
    // This runs as a handler of the very event it leaves, so the event must allow removal during a
    // raise. Once removed, hints gained later do not bring the chip back, nor does the display
    // switch to coins.
    _hintsService->OnHintsCountUpdated.Unsubscribe<&CurrencyUI::WaitForZeroHintsAndShowDefault>(*this);
}

void CurrencyUI::WaitForZeroCoinsAndShowDefault(int32_t count) {
    // Any other count leaves the chip as it is and keeps waiting.
    if (count != 0) return;
    HideBoth();
    _currencyService->OnSoftCurrencyCountUpdated.Unsubscribe<&CurrencyUI::WaitForZeroCoinsAndShowDefault>(
        *this);
}

void CurrencyUI::Show() {
    if (!_fadeGroup) return;
    _fadeGroup->alpha = 1.f;
    _fadeGroup->interactable = true;
    _fadeGroup->blocksInput = true;
}

void CurrencyUI::Hide() {
    // Only the group changes: the chips stay active, so the balance is already current when the
    // display appears.
    if (!_fadeGroup) return;
    _fadeGroup->alpha = 0.f;
    _fadeGroup->interactable = false;
    _fadeGroup->blocksInput = false;
}
