/*
 * Creates the win effects once and replays them on level events: a win plays the particles and
 * shows the checkmark, and the finish hides the checkmark again. Init must come first, since it
 * makes the instances and subscribes the handlers. The handlers check their references, so an
 * absent effect is skipped.
 */
#include "gameplay/effect_manager.h"

#include "core/data_manager.h"
#include "core/event_manager.h"
#include "levels/level_data.h"

void EffectManager::Init() {
    _winEffect = world.Instantiate(winEffect).GetComponent<engine::ParticleSystem>();
    _checkEffect = world.Instantiate(checkEffect).GetComponent<Checkmark>();
    _crossEffect = &world.Instantiate(crossEffect);
    LevelEvents& level = *eventManager.levelEvents;
    level.OnLevelWon.Subscribe<&EffectManager::OnLevelWon>(*this);
    level.OnLevelFinished.Subscribe<&EffectManager::OnLevelFinished>(*this);
    _hintItemsController = std::make_unique<HintItemsController>(eventManager, dataManager);
}

void EffectManager::OnLevelWon() {
    // The burst plays where its template put it; it is not moved.
    if (engine::ParticleSystem* burst = _winEffect.Get()) burst->PlayWithChildren();
    ShowCheckmark();
}

void EffectManager::ShowCheckmark() {
    Checkmark* checkmark = _checkEffect.Get();
    if (!checkmark) return;
    const LevelData* level = dataManager.currentLevelData.Get();
    engine::Vec2 p = level ? level->checkmarkPos : engine::Vec2{};
    // Zero stands for "not set", whether the level left it so or there is no current level; both
    // use the default place.
    if (p.IsZero()) p = kDefaultCheckmarkPos;
    engine::SceneObject& object = checkmark->Owner();
    // Moved before it is shown again, so it appears at this level's place and not at the last
    // one's.
    object.transform().SetPosition({p.x, p.y, 0.f});
    // Hidden and shown again, so that its appearance starts over on every win.
    object.SetActive(false);
    object.SetActive(true);
}

void EffectManager::OnLevelFinished() {
    // Only hidden, because the same instance serves the next win.
    if (Checkmark* checkmark = _checkEffect.Get()) checkmark->Owner().SetActive(false);
}
