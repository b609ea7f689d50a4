/*
 * Keeps the saved pencil choice and the entries on screen in step. Init either wires the menu at
 * once or leaves the object inactive until a debug event; Initialize subscribes the buttons and
 * copies the saved choice and unlocks onto the entries. A tap on a free entry is saved, announced
 * and framed directly, while a locked one becomes pencilItemCandidate and waits for the advert's
 * result in RewardedCallback. Frames are drawn from the index held by the data manager, so that
 * index has to be written before SetChosenFrame runs.
 */
#include "ui/pencil_ui_controller.h"

#include "core/data_manager.h"
#include "core/event_manager.h"
#include "levels/tools.h"
#include "platform/system.h"
#include "services/ads_controller.h"
#include "services/orvik_placements.h"

namespace {
// An entry without a config counts as not locked. A true result therefore also proves that
// pencilConfig is set, which UnlockAllPencils relies on when it reads the index.
bool IsLocked(const PencilItem& item) {
    return item.pencilConfig && !item.pencilConfig->isFree;
}
}  // namespace

void PencilUiController::Init() {
    // Subscribed ahead of the enabled check, so a controller left uninitialised here can still be
    // woken by the debug event.
    _eventManager->debugEvents->OnDebugClicked.Subscribe<&PencilUiController::OnDebugClicked>(*this);
    _enabledAtStart = _dataManager->IsPencilEnabled;
    if (_dataManager->IsPencilEnabled) {
        Initialize();
    } else {
        // The template's root: the menu button and the menu go with it.
        Owner().SetActive(false);
    }
}

void PencilUiController::Initialize() {
    if (_initialized) return;
    _initialized = true;
    _eventManager->adEvents->EndWaitingForAd.Subscribe<&PencilUiController::EndWaitingForAd>(*this);
    if (menuButton && pencilMenuUi) menuButton->OnClicked.Subscribe<&PencilMenuUi::Show>(*pencilMenuUi);
    if (back) {
        back->AddClickListener([self = engine::Ref<PencilUiController>(this)] {
            if (self) self->HideMenu();
        });
    }
    if (m_closeButton && pencilMenuUi) m_closeButton->OnClicked.Subscribe<&PencilMenuUi::Hide>(*pencilMenuUi);
    SetStartPencilItemData();
    SetChosenFrame();
    SetFreePencils();
}

void PencilUiController::HideMenu() {
    if (pencilMenuUi) pencilMenuUi->Hide();
}

void PencilUiController::SetStartPencilItemData() {
    for (const engine::Ref<PencilItem>& item : pencilItems) {
        if (!item) continue;
        SetStartChosenPencilItem(*item);
        SetPencilButtonsEvents(*item);
    }
}

void PencilUiController::SetStartChosenPencilItem(PencilItem& pencilItem) {
    // Every entry is looked at: the last one with the saved index wins.
    if (pencilItem.pencilConfig && pencilItem.pencilConfig->index == _dataManager->CurrentPencilConfigIndex())
        currentChosenPencilItem = &pencilItem;
}

void PencilUiController::SetPencilButtonsEvents(PencilItem& pencilItem) {
    if (!pencilItem.button) return;
    pencilItem.button->OnClicked.Subscribe(*this, [this, item = engine::Ref<PencilItem>(&pencilItem)] {
        if (item) OnPencilItemClicked(item.Get());
    });
}

void PencilUiController::SetChosenFrame() {
    const int32_t chosen = _dataManager->CurrentPencilConfigIndex();
    for (const engine::Ref<PencilItem>& item : pencilItems) {
        if (!item || !item->chosenFrame) continue;
        // Written for each entry that has a frame, so the previous choice loses its frame in the
        // same pass that the new one gains it.
        item->chosenFrame->Owner().SetActive(item->pencilConfig && item->pencilConfig->index == chosen);
    }
}

// Only ever opens entries: a config that is already free stays free, and a saved index without an
// entry is skipped. With 2 and 5 saved and entries 0 to 3, entry 2 is opened and 5 has no effect.
void PencilUiController::SetFreePencils() {
    const std::vector<int32_t> saved =
        Tools::ConvertNumberStringToIntList(_dataManager->SavedFreePencils(), GetWorld().Log());
    for (const int32_t index : saved) {
        for (const engine::Ref<PencilItem>& item : pencilItems) {
            if (item && item->pencilConfig && item->pencilConfig->index == index) {
                SetSingleFreePencil(*item);
                break;  // the first entry of the index
            }
        }
    }
}

// The flag goes on the config because IsLocked reads it there; from then on EndWaitingForAd passes
// the entry by and cannot bring its video icon back.
void PencilUiController::SetSingleFreePencil(PencilItem& pencilItem) {
    if (pencilItem.pencilConfig) pencilItem.pencilConfig->isFree = true;
    if (pencilItem.closedPencilUi) pencilItem.closedPencilUi->SetActive(false);
}

void PencilUiController::OnPencilItemClicked(PencilItem* pencilItem) {
    if (!pencilItem || !pencilItem->pencilConfig) return;
    const bool locked = IsLocked(*pencilItem);
    // While an advert loads, a tap on another locked entry must not replace the candidate the
    // pending result belongs to. Free entries can still be chosen.
    if (_dataManager->IsAdsInLoading && locked) return;
    if (!locked) {
        currentChosenPencilItem = pencilItem;
        // Saved first, since SetChosenFrame reads the index back from the data manager.
        _dataManager->SetCurrentPencilConfigIndex(pencilItem->pencilConfig->index);
        _eventManager->settingsEvents->OnPencilChosen.Raise(pencilItem);
        SetChosenFrame();
        HideMenu();
        return;
    }
    // The loading look and the candidate are both set before the request, because a request can
    // end inside the call and its callback needs them in place.
    StartWaitingForAd(*pencilItem);
    pencilItemCandidate = pencilItem;
    _adsController->RequestReward(std::string(OrvikReward::PENCIL),
                                  [self = engine::Ref<PencilUiController>(this)](bool state) {
                                      if (self) self->RewardedCallback(state);
                                  });
}

void PencilUiController::StartWaitingForAd(PencilItem& pencilItem) {
    if (pencilItem.videoIcon) pencilItem.videoIcon->SetActive(false);
    if (pencilItem.loadingCircle) pencilItem.loadingCircle->SetActive(true);
}

// Resets all locked entries, not just the candidate. A failed advert may bring it here through
// both the event and the callback; the second pass changes nothing.
void PencilUiController::EndWaitingForAd() {
    for (const engine::Ref<PencilItem>& item : pencilItems) {
        if (!item || !IsLocked(*item)) continue;
        if (item->videoIcon) item->videoIcon->SetActive(true);
        if (item->loadingCircle) item->loadingCircle->SetActive(false);
    }
}

void PencilUiController::RewardedCallback(bool state) {
    if (!state) {
        EndWaitingForAd();
        return;
    }
    // The entry is looked up again when the result arrives; if it has gone or has no config,
    // nothing is saved or announced.
    PencilItem* item = pencilItemCandidate.Get();
    if (!item || !item->pencilConfig) return;
    currentChosenPencilItem = item;
    item->pencilConfig->isFree = true;
    const int32_t index = item->pencilConfig->index;
    {
        // The reward unlocks the pencil and chooses it: both reach the store or neither.
        const engine::PreferencesTransaction together = _dataManager->WriteTogether();
        _dataManager->AddFreePencil(index);
        _dataManager->SetCurrentPencilConfigIndex(index);
    }
    _eventManager->settingsEvents->OnPencilChosen.Raise(item);
    _eventManager->adEvents->OnNewPencilOpened.Raise(index);
    SetChosenFrame();
    SetSingleFreePencil(*item);
    HideMenu();
    for (const engine::Ref<PencilItem>& entry : pencilItems) {
        if (entry && entry->button) entry->button->SetDefaultButtonStyle();
    }
}

// With pencils disabled at start, a first true shows the menu and unlocks everything, a following
// false hides it, and the next true shows it again without repeating the unlock.
void PencilUiController::OnDebugClicked(bool state) {
    // Leaving the debug mode hides the menu again only where the remote configuration had not shown it.
    Owner().SetActive(state || _enabledAtStart);
    if (wasShownViaDebug) return;
    Initialize();
    UnlockAllPencils();
    wasShownViaDebug = true;
}

// The loop only saves the indices. The configs turn free afterwards, when SetFreePencils reads the
// saved list back and opens the matching entries.
void PencilUiController::UnlockAllPencils() {
    for (const engine::Ref<PencilItem>& item : pencilItems) {
        if (item && IsLocked(*item)) _dataManager->AddFreePencil(item->pencilConfig->index);
    }
    SetFreePencils();
}
