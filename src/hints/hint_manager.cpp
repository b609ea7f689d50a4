#include "hints/hint_manager.h"

#include "core/data_manager.h"
#include "core/event_manager.h"
#include "core/hints_service.h"
#include "levels/hint_holder.h"
#include "levels/level_data.h"
#include "services/ads_controller.h"
#include "services/orvik_placements.h"

void HintManager::Init() {
    LevelEvents& level = *eventManager.levelEvents;
    level.OnHintClicked.Subscribe<&HintManager::OnHintClicked>(*this);
    level.OnLevelWon.Subscribe<&HintManager::DisableHint>(*this);
    level.OnLevelFinished.Subscribe<&HintManager::DisableHint>(*this);
    level.OnLevelInstantiated.Subscribe<&HintManager::OnLevelInstantiated>(*this);
}

void HintManager::OnLevelInstantiated() {
    _levelData = dataManager.currentLevelData;
    if (LevelData* level = _levelData.Get(); level && level->hintHolder)
        level->hintHolder->Owner().SetActive(false);
}

void HintManager::OnHintClicked() {
    if (_hintsService.HintsAmount() >= 1) {
        _hintsService.Spend(1);  // cannot fail: the balance was just tested
        RewardedCallback(true);
        return;
    }
    // The manager lives for the run, so the callback may hold it.
    adsController.RequestReward(OrvikReward::HINT, [this](bool granted) { RewardedCallback(granted); });
}

void HintManager::RewardedCallback(bool granted) {
    if (!granted) {
        eventManager.adEvents->OnHintRewardedReturnedFalse.Raise();
        return;
    }
    eventManager.adEvents->OnHintRewardedReturnedTrue.Raise();
    dataManager.IsHintActive = true;
    SetHintHolderActive(true);
}

void HintManager::DisableHint() {
    dataManager.IsHintActive = false;
    SetHintHolderActive(false);
}

void HintManager::SetHintHolderActive(bool active) {
    // The level in play now: a callback that arrives after a change of level shows the new level's hint.
    LevelData* level = dataManager.currentLevelData.Get();
    if (level && level->hintHolder) level->hintHolder->Owner().SetActive(active);
}
