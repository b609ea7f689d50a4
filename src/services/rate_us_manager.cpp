/*
 * Moves from watching level finishes to awaiting one win by changing its event subscriptions,
 * which are its only record of state.
 */
#include "services/rate_us_manager.h"

#include "core/data_manager.h"
#include "core/event_manager.h"
#include "services/ads_controller.h"

void RateUsManager::Init() {
    m_events.levelEvents->OnLevelFinished.Subscribe<&RateUsManager::Check>(*this);
}

void RateUsManager::Check() {
    // A finish follows the win that has already advanced the shown number to the coming level.
    const int32_t coming = m_data.LevelShowNumber();
    // With level 3, the finish of level 2 arms the request and the win of level 3 makes it.
    if (coming == m_rateUsLevel) {
        m_events.levelEvents->OnLevelWon.Subscribe<&RateUsManager::Show>(*this);
        world_.Instantiate(rateUsTemplate);
    } else if (coming > m_rateUsLevel) {
        m_events.levelEvents->OnLevelFinished.Unsubscribe<&RateUsManager::Check>(*this);
    }
}

void RateUsManager::Show() {
    m_adsController.ShowRateUsPopup();
    // The single attempt is spent even when the SDK declines.
    Unsubscribe();
}

void RateUsManager::Unsubscribe() {
    m_events.levelEvents->OnLevelFinished.Unsubscribe<&RateUsManager::Check>(*this);
    m_events.levelEvents->OnLevelWon.Unsubscribe<&RateUsManager::Show>(*this);
}
