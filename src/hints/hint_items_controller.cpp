/*
 * Follows two level events: a new level replaces the list of markers, and a pointer position is
 * tested against that list to start bursts.
 */
#include "hints/hint_items_controller.h"

#include <cmath>

#include "core/data_manager.h"
#include "core/event_manager.h"
#include "levels/hint_holder.h"
#include "levels/level_data.h"

HintItemsController::HintItemsController(EventManager& eventManager, DataManager& dataManager)
    : _eventManager(eventManager), _dataManager(dataManager) {
    // levelEvents is dereferenced at once, so it must be set before this object is made.
    LevelEvents& level = *_eventManager.levelEvents;
    level.OnLevelInstantiated.Subscribe<&HintItemsController::TakeLevelHintItems>(*this);
    level.OnPointerPosChanged.Subscribe<&HintItemsController::CheckHintItemState>(*this);
}

void HintItemsController::TakeLevelHintItems() {
    const LevelData* level = _dataManager.currentLevelData.Get();
    const HintHolder* holder = level ? level->hintHolder.Get() : nullptr;
    // A level without a holder passes an empty list, which drops the previous level's markers.
    GetHintItems(holder ? holder->HintItems : std::vector<engine::Ref<HintItem>>{});
}

void HintItemsController::GetHintItems(const std::vector<engine::Ref<HintItem>>& items) {
    _hintItems.clear();
    for (const auto& item : items) {
        if (item) _hintItems.push_back(item);
    }
}

void HintItemsController::CheckHintItemState(engine::Vec2 pos) {
    if (!_dataManager.IsHintActive) return;
    for (const auto& ref : _hintItems) {
        HintItem* item = ref.Get();
        if (!item || !item->_transform) continue;  // its level has gone; the next level replaces the list
        engine::ParticleSystem* particles = item->Particles.Get();
        const engine::Vec3 q = item->_transform->Position();
        // The axes are tested apart, so with 0.45 a marker 0.4 off in both x and y still counts,
        // although it is about 0.57 away. HintItemTouched is raised only together with a new
        // burst.
        if (std::fabs(q.x - pos.x) < touchRadius && std::fabs(q.y - pos.y) < touchRadius && particles &&
            !particles->IsEmitting()) {
            particles->Play();
            _eventManager.effectsEvents->HintItemTouched.Raise();
        }
    }
}
