/*
 * Takes the pop-up from the show event through two chained real-time timers, one for the fade-in
 * and one for the close button. The Rated event enables the rate button in the meantime. Both
 * buttons end in Hide, whose fade-out destroys the owner, so one instance serves one showing.
 */
#include "ui/rate_us_popup.h"

#include "core/event_manager.h"
#include "ui/store_page_url.h"

void RateUsPopup::Start() {
    _eventManager->uiEvents->ShowRateUSPopUp.Subscribe<&RateUsPopup::Show>(*this);
    m_stars->Rated.Subscribe<&RateUsPopup::OnRated>(*this);
    m_rateButton->OnClicked.Subscribe<&RateUsPopup::Submit>(*this);
    m_closeButton->OnClicked.Subscribe<&RateUsPopup::Hide>(*this);
    if (sdk) {
        if (headerText) headerText->text = sdk->LocalizedString(headerId);
        if (rateUsText) rateUsText->text = sdk->LocalizedString(rateUsId);
    }
    m_rateButton->SetOnOffState(false);
}

void RateUsPopup::Show() {
    // Set before the delay, so touches already stop at the pop-up while it is still invisible.
    _fadeGroup->interactable = true;
    _fadeGroup->blocksInput = true;
    GetWorld().GetTimers().After(engine::TimerClock::Realtime, kShowDelaySeconds,
                                 [self = engine::Ref<RateUsPopup>(this)] {
                                     if (self) self->ShowAfterDelay();
                                 });
}

void RateUsPopup::ShowAfterDelay() {
    StartRoutine(ShowHideFadeGroup(true, nullptr, 0.05f, 0.1f));
    m_closeButton->SetStateWithNoAnim(false);
    GetWorld().GetTimers().After(engine::TimerClock::Realtime, kCloseButtonDelaySeconds,
                                 [closeButton = m_closeButton] {
                                     if (closeButton) closeButton->Show();
                                 });
}

void RateUsPopup::OnRated() {
    m_rateButton->SetOnOffState(true);
    if (rateUsText) rateUsText->color = textEnabledColor;
    // The template builds this image with touches off, so the on state has to be joined by this
    // flag.
    if (auto* image = m_rateButton->Owner().GetComponent<engine::Image>()) image->receivesTouches = true;
}

void RateUsPopup::Submit() {
    // A rating of 4 opens the store page and then hides; a rating of 3 just hides.
    if (m_stars->Rating() >= kLowestStoreRating && system) system->OpenUrl(StorePageUrl());
    Hide();
}

void RateUsPopup::Hide() {
    // Destruction waits for the fade's callback, which keeps the object alive while its own
    // routine is running.
    StartRoutine(ShowHideFadeGroup(
        false,
        [self = engine::Ref<RateUsPopup>(this)] {
            if (self) self->GetWorld().Destroy(self->Owner());
        },
        0.05f, 0.1f));
}

std::string RateUsPopup::StorePageUrl() const {
    return ::StorePageUrl(storeHost, system ? system->ApplicationIdentifier() : std::string());
}
