// The rating pop-up. Created invisible when the rate-us manager arms; on UiEvents.ShowRateUSPopUp it blocks
// input at once, fades in a second later and shows its close button three seconds after that. A star
// chosen switches the rate button on; rating with four stars or more opens the game's page in the store.
// Rating or closing fades the pop-up out and destroys it.
//
// The two delays are timers, not routines of the pop-up: they outlive a stop of its routines, so each one
// checks that the pop-up (and its close button) still exists before it acts.
#pragma once

#include <string>

#include "platform/render.h"
#include "platform/scene.h"
#include "platform/sdk.h"
#include "platform/system.h"
#include "platform/ui.h"
#include "ui/base_show_hide_ui.h"
#include "ui/button_controller.h"
#include "ui/stars_bar.h"

class EventManager;

class RateUsPopup final : public BaseShowHideUi {
public:
    /// Real seconds from the request to the start of the fade-in, and from there to the close button.
    static constexpr float kShowDelaySeconds = 1.f;
    static constexpr float kCloseButtonDelaySeconds = 3.f;
    /// The lowest rating that opens the store page.
    static constexpr int32_t kLowestStoreRating = 4;

    // Set by the template.
    EventManager* _eventManager = nullptr;
    engine::Ref<Varn_UI::Elements::StarsBar> m_stars;
    engine::Ref<ButtonController> m_rateButton;
    engine::Ref<ButtonController> m_closeButton;
    engine::Ref<engine::Text> headerText;
    std::string headerId;
    engine::Ref<engine::Text> rateUsText;
    std::string rateUsId;
    engine::Color textEnabledColor{1.f, 1.f, 1.f, 1.f};
    /// The SDK's localized strings, the store page's opening and the application identifier.
    const engine::Sdk* sdk = nullptr;
    engine::SystemServices* system = nullptr;
    /// The host of the platform store (content/config/app.json).
    std::string storeHost;

    void Start() override;

private:
    void Show();
    void Hide();
    void Submit();
    void OnRated();
    void ShowAfterDelay();
    void ShowCloseButton();
    /// The game's page in the store: https://HOST/store/apps/details?id=APPID.
    std::string StorePageUrl() const;
};
