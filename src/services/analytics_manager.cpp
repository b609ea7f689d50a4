/*
 * Turns hub events into analytics calls. A level start resets the measurements, adverts in between
 * add to the time to leave out, and the win sends the remainder. The number and start time stored
 * at level start serve all later reports of that level.
 */
#include "services/analytics_manager.h"

#include "core/data_manager.h"
#include "core/event_manager.h"

void AnalyticsManager::Init() {
    LevelEvents& levels = *m_eventManager.levelEvents;
    AdEvents& ads = *m_eventManager.adEvents;
    levels.OnLevelStarted.Subscribe<&AnalyticsManager::LevelStarted>(*this);
    levels.OnLevelWon.Subscribe<&AnalyticsManager::LevelFinished>(*this);
    ads.OnNewPencilOpened.Subscribe<&AnalyticsManager::OnNewPencilOpened>(*this);
    ads.OnInterstitialStarted.Subscribe<&AnalyticsManager::OnVideoStarted>(*this);
    ads.OnInterstitialFinished.Subscribe<&AnalyticsManager::OnVideoCompleted>(*this);
    // A hint advert's start is reported as a failed level first, then recorded as a video start.
    ads.OnHintRewardVideoStarted.Subscribe<&AnalyticsManager::OnRewardVideoStarted>(*this);
    ads.OnHintRewardVideoStarted.Subscribe<&AnalyticsManager::OnVideoStarted>(*this);
    ads.OnHintRewardedReturnedTrue.Subscribe<&AnalyticsManager::OnVideoCompleted>(*this);
    ads.OnHintRewardedReturnedFalse.Subscribe<&AnalyticsManager::OnVideoCompleted>(*this);
}

void AnalyticsManager::ResetData() {
    // Kept for the whole level, because the win may advance the shown number before the report is
    // sent.
    level = m_dataManager.LevelShowNumber();
    levelStartTime = Now();
    videoStartTime = 0.f;
    videoDuration = 0.f;
    videoStartPending = false;
}

void AnalyticsManager::LevelStarted() {
    ResetData();
    sdk.TrackLevelStarted(level);
}

void AnalyticsManager::LevelFinished() {
    // Started at 100 s, an advert from 130 to 160 and a win at 175.9 give 45.9, sent as 45.
    const float d = Now() - levelStartTime - videoDuration;
    levelDuration = static_cast<int32_t>(d);
    sdk.TrackLevelCompleted(level, levelDuration);
}

void AnalyticsManager::OnRewardVideoStarted() {
    // Unlike the win, this counts the full time since the level start, earlier adverts included.
    const float d = Now() - levelStartTime;
    levelDuration = static_cast<int32_t>(d);
    sdk.TrackLevelFailed(level, levelDuration);
}

void AnalyticsManager::OnVideoStarted() {
    videoStartTime = Now();
    videoStartPending = true;
}

void AnalyticsManager::OnVideoCompleted() {
    if (!videoStartPending) return;
    videoDuration += Now() - videoStartTime;
    // Clearing the flag makes a second completion for the same start add nothing.
    videoStartPending = false;
}

void AnalyticsManager::OnNewPencilOpened(int32_t pencilIndex) {
    sdk.TrackCustomEvent("New pencil opened", pencilIndex);
}
