// The stroke judge. While a level is in play it feeds the area checker the pointer's world position every
// frame the press that began on the drawing area is held, and in every other frame of play judges the
// attempt: a complete stroke without failure wins (once: the win ends active play), anything else is reset
// silently. On the win it reveals the level's missing part and its win state.
//
// Input reaches the drawing area in the frame's dispatch step, before any per-frame step, so the press
// frame's position is already fed and the release frame is already judged (docs/engine.md).
#pragma once

#include <memory>

#include "core/data_manager.h"
#include "core/event_manager.h"
#include "gameplay/i_area_checker.h"
#include "levels/level_data.h"
#include "platform/math.h"
#include "platform/render.h"
#include "platform/scene.h"

class DrawManager final : public engine::Component {
public:
    DrawManager(DataManager& dataManager, EventManager& eventManager)
        : _dataManager(&dataManager), _eventManager(&eventManager) {}

    // Given by the template that creates the object (the composition root's).
    DataManager* _dataManager;
    EventManager* _eventManager;

    /// The area checker, created by Init.
    std::unique_ptr<IAreaChecker> iAreaChecker;
    /// The last world position fed to the checker.
    engine::Vec2 pos;
    /// The scene's main camera, taken by Init.
    engine::Ref<engine::Camera> _camera;
    /// The current level, taken when a level is instantiated.
    engine::Ref<LevelData> _levelData;

    /// Called once by start-up, right after the object is created.
    void Init();
    void Update() override;

private:
    void TakeLevel();
    void TakeLevelAreas();
    void OnLevelWon();
};
