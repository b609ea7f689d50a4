// The pencil selection: a menu button opens a fading menu of pencil entries; a free pencil is chosen with
// one tap, a locked one is unlocked by a rewarded advert and chosen at once. The choice and the unlocks are
// saved (DataManager::CurrentPencilConfigIndex, SavedFreePencils); SettingsEvents.OnPencilChosen tells the
// in-game pencil, AdEvents.OnNewPencilOpened the analytics.
//
// Shown only when the remote configuration enables pencils, or once the debug mode has been switched on,
// which also unlocks (and saves) every pencil. Per entry: locked (lock overlay and advert icon), waiting
// (loading circle, after a tap), free (no overlay); waiting goes back to locked when the wait ends without
// a reward.
//
// The menu's wiring is made once: the first debug toggle initialises a controller that start-up left
// uninitialised, and leaves one that start-up initialised as it is, so no handler is ever subscribed twice.
#pragma once

#include <vector>

#include "core/base_ui_controller.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "ui/button_controller.h"
#include "ui/pencil_item.h"
#include "ui/pencil_menu_ui.h"

class AdsController;
class DataManager;
class EventManager;

class PencilUiController final : public BaseUiController {
public:
    // Set by the template.
    EventManager* _eventManager = nullptr;
    DataManager* _dataManager = nullptr;
    AdsController* _adsController = nullptr;
    /// Opens the menu.
    engine::Ref<ButtonController> menuButton;
    engine::Ref<ButtonController> m_closeButton;
    /// The backdrop behind the menu: a plain button that also closes it.
    engine::Ref<engine::Button> back;
    engine::Ref<PencilMenuUi> pencilMenuUi;
    /// The entries in menu order.
    std::vector<engine::Ref<PencilItem>> pencilItems;

    engine::Ref<PencilItem> currentChosenPencilItem;
    /// The locked entry whose advert was last requested.
    engine::Ref<PencilItem> pencilItemCandidate;
    /// False until the first debug toggle has been handled.
    bool wasShownViaDebug = false;

    void Init() override;

private:
    void Initialize();
    void OnDebugClicked(bool state);
    void SetStartPencilItemData();
    void OnPencilItemClicked(PencilItem* pencilItem);
    void RewardedCallback(bool state);
    void StartWaitingForAd(PencilItem& pencilItem);
    void EndWaitingForAd();
    void SetChosenFrame();
    void UnlockAllPencils();
    void SetFreePencils();
    void SetSingleFreePencil(PencilItem& pencilItem);
    void SetStartChosenPencilItem(PencilItem& pencilItem);
    void SetPencilButtonsEvents(PencilItem& pencilItem);
    void HideMenu();

    /// Initialize has run (once per run at most).
    bool _initialized = false;
    /// The remote configuration enabled pencils at start-up: then leaving the debug mode keeps the menu.
    bool _enabledAtStart = false;
};
