/*
 * Feeds the pointer to the area checker while it is held on the drawing area, and otherwise either
 * resets the attempt or announces the win. The level arrives through OnLevelInstantiated, and the
 * win comes back through the same event that Update raises, where this class reveals the picture.
 * Init must run before Update, which uses the checker unconditionally.
 */
#include "gameplay/draw_manager.h"

#include "gameplay/area_checker.h"
#include "gameplay/position_transformer.h"
#include "gameplay/win_reveal.h"
#include "platform/input.h"

void DrawManager::Init() {
    _camera = engine::Camera::FindMain(GetWorld());
    iAreaChecker = std::make_unique<AreaChecker>();
    LevelEvents& level = *_eventManager->levelEvents;
    level.OnLevelWon.Subscribe<&DrawManager::OnLevelWon>(*this);
    // TakeLevel is subscribed first because TakeLevelAreas reads the _levelData it sets.
    level.OnLevelInstantiated.Subscribe<&DrawManager::TakeLevel>(*this);
    level.OnLevelInstantiated.Subscribe<&DrawManager::TakeLevelAreas>(*this);
}

void DrawManager::TakeLevel() {
    _levelData = _dataManager->currentLevelData;
    // Hidden at the start, as this is the part the player has to draw.
    if (_levelData && _levelData->partToDraw) _levelData->partToDraw->SetActive(false);
}

void DrawManager::TakeLevelAreas() {
    if (_levelData && _levelData->areasHolder) iAreaChecker->GetLevelAreas(*_levelData->areasHolder);
}

void DrawManager::Update() {
    if (!_dataManager->IsActivePlaying) return;
    if (_dataManager->pointerInInteractableArea) {
        // Without a main camera there is no world under the pointer; nothing is fed.
        const engine::Camera* camera = _camera.Get();
        if (!camera) return;
        const engine::Vec2 p =
            PositionTransformer::GetWorldPos(GetWorld().GetInput().PointerPosition(), *camera);
        pos = p;
        iAreaChecker->CheckAreas(p);
        // Raised after the check, so listeners find the checker already up to date for this
        // position.
        _eventManager->levelEvents->OnPointerPosChanged.Raise(pos);
        return;
    }
    // Failure outweighs completion: a stroke that reached all targets but also failed is reset.
    if (!iAreaChecker->IsAllAreasComplete() || iAreaChecker->IsFail()) {
        iAreaChecker->ResetData();
    } else {
        _eventManager->levelEvents->OnLevelWon.Raise();
    }
}

void DrawManager::OnLevelWon() {
    if (LevelData* level = _levelData.Get()) RevealWin(*level);
}
