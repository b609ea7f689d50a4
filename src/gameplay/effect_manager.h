// What a won level shows beyond its own picture: a burst of particles and a checkmark at the level's
// checkmark position, which goes away when the level is finished. The three effect objects are made once
// at start-up and live for the run; each win replays them.
//
// On LevelEvents.OnLevelWon its handler runs after those of the managers started before it and before
// the hint manager's and the stroke judge's win reveal (the start-up order is the subscription order).
#pragma once

#include <memory>

#include "gameplay/checkmark.h"
#include "hints/hint_items_controller.h"
#include "platform/render.h"
#include "platform/scene.h"

class DataManager;
class EventManager;

class EffectManager {
public:
    struct Wiring {
        EventManager& eventManager;
        DataManager& dataManager;
        /// The scene the effects are created in (the current one at start-up).
        engine::World& world;
        /// A particle effect on its root: the win burst.
        const engine::Template& winEffect;
        /// A Checkmark on its root.
        const engine::Template& checkEffect;
        /// A cross effect: created with the others, and then never shown, moved or played.
        const engine::Template& crossEffect;
    };
    explicit EffectManager(const Wiring& wiring)
        : eventManager(wiring.eventManager),
          dataManager(wiring.dataManager),
          world(wiring.world),
          winEffect(wiring.winEffect),
          checkEffect(wiring.checkEffect),
          crossEffect(wiring.crossEffect) {}
    EffectManager(const EffectManager&) = delete;
    EffectManager& operator=(const EffectManager&) = delete;

    EventManager& eventManager;
    DataManager& dataManager;
    engine::World& world;
    const engine::Template& winEffect;
    const engine::Template& checkEffect;
    const engine::Template& crossEffect;

    // The instances, made by Init; none is destroyed or made again.
    engine::Ref<engine::ParticleSystem> _winEffect;
    engine::Ref<Checkmark> _checkEffect;
    engine::Ref<engine::SceneObject> _crossEffect;
    /// The hint markers' controller, made by Init and owned here for the run.
    std::unique_ptr<HintItemsController> _hintItemsController;

    /// Called once by start-up, after the analytics manager and before the hint manager: creates the three
    /// instances without a parent at their templates' positions, follows the win and the finish, and makes
    /// the hint markers' controller (whose handlers therefore follow the effects' own).
    void Init();

    /// Where the checkmark of a level whose checkmark position is zero stands.
    static constexpr engine::Vec2 kDefaultCheckmarkPos{3.5f, 6.f};

private:
    void OnLevelWon();
    void OnLevelFinished();
    void ShowCheckmark();
};
