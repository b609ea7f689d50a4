// The balance display on the level screen: the hint balance with a button that opens the store, or the
// coin display, by the remote store mode.
//
// | mode            | display                                                                      |
// | none            | shown from the start: the hint balance (not tappable) while hints remain,   |
// |                 | else the coin balance (not tappable) while coins remain, else nothing; a     |
// |                 | sub-display whose balance falls to 0 is off for the rest of the run          |
// | hints           | hidden while the shown level number is 1 or 2, then the hint balance with    |
// |                 | the store button                                                             |
// | coins1, coins2  | hidden likewise, then the coin balance, whose button opens the coin panel    |
//
// With a store the display shows from the finish of level 2 on and stays for the run.
#pragma once

#include <cstdint>

#include "core/base_ui_controller.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "ui/button_controller.h"

class ConfigManager;
class CurrencyService;
class DataManager;
class EventManager;
class HintsService;

/// The hint sub-display: the hint balance, or a plus mark when none are left, and the button that opens
/// the store.
class HintsUI final : public engine::Component {
public:
    // Set by the template.
    /// Shown instead of the number when no hints are left.
    engine::Ref<engine::SceneObject> plusImage;
    engine::Ref<engine::Text> countText;
    engine::Ref<ButtonController> openStoreButton;
    HintsService* _hintsService = nullptr;
    EventManager* _eventManager = nullptr;
    engine::Ref<engine::FadeGroup> _fadeGroup;

    void Init();
    void SetInteractableState(bool state);

private:
    void OnHintsCountUpdated(int32_t count);
    void OnButtonClicked();
};

/// The coin sub-display: the coin balance, or a plus mark when none are left, and the button that opens
/// the coin panel; made like the hint sub-display.
class CoinsUI final : public engine::Component {
public:
    // Set by the template.
    engine::Ref<engine::SceneObject> plusImage;
    engine::Ref<engine::Text> countText;
    engine::Ref<ButtonController> openStoreButton;
    CurrencyService* _currencyService = nullptr;
    EventManager* _eventManager = nullptr;
    engine::Ref<engine::FadeGroup> _fadeGroup;

    void Init();
    void SetInteractableState(bool state);

private:
    void OnCoinsCountUpdated(int32_t count);
    void OnButtonClicked();
};

class CurrencyUI final : public BaseUiController {
public:
    // Set by the template.
    /// The whole display's fade group.
    engine::Ref<engine::FadeGroup> _fadeGroup;
    EventManager* _eventManager = nullptr;
    DataManager* _dataManager = nullptr;
    HintsService* _hintsService = nullptr;
    CurrencyService* _currencyService = nullptr;
    ConfigManager* _configManager = nullptr;
    engine::Ref<HintsUI> hintsUI;
    engine::Ref<CoinsUI> coinsUI;

    void Init() override;

private:
    void Check();
    void HandleView();
    void ShowHintsUI();
    void ShowCoinsUI();
    void WaitForZeroHintsAndShowDefault(int32_t count);
    void WaitForZeroCoinsAndShowDefault(int32_t count);
    void HideBoth();
    void Show();
    void Hide();
};
