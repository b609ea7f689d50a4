// The pencil sprite that follows the finger: it shows the chosen pencil skin and tilts with the movement,
// resting at -20 degrees and leaning 155 degrees per world unit of horizontal movement per frame, eased a
// tenth of the way each frame. It lives under the trail's object, which carries it with the finger.
#pragma once

#include "platform/math.h"
#include "platform/render.h"
#include "platform/scene.h"

class ConfigManager;
class DataManager;
class EventManager;
class PencilItem;

class Pencil final : public engine::Component {
public:
    Pencil(DataManager& data, ConfigManager& configManager, EventManager& eventManager)
        : m_data(&data), m_configManager(&configManager), m_eventManager(&eventManager) {}

    // Given by the template that creates it.
    DataManager* m_data;
    ConfigManager* m_configManager;
    EventManager* m_eventManager;
    /// Shows the pencil sprite.
    engine::Ref<engine::SpriteRenderer> spriteView;
    /// Tilt caused by the last movement, degrees.
    float zRot = 0.f;
    /// The resting tilt, degrees.
    float zStart = -20.f;
    /// The pointer position of the previous call; never reset, so a stroke's first frame measures from
    /// the end of the one before (from x = 0 for the run's first).
    engine::Vec2 prevPos;

    /// Tilts towards the movement since the last call. Called by the trail every frame the pointer is held.
    void PencilPhysicAnim(engine::Vec2 pos);

    /// Follows the pencil choice and the debug switch, and shows the chosen skin; or, with the pencil
    /// switched off, hides its object.
    void Start() override;

    static constexpr float kDegreesPerUnit = 155.f;
    static constexpr float kEasing = 0.1f;

private:
    void OnPencilChosen(PencilItem* item);
    void OnDebugClicked(bool state);
};
