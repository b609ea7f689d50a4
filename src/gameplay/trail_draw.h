// Moves the trail and its particles after the pointer and drives the pencil. It judges nothing: the rules
// of the stroke are the stroke judge's.
//
// While a press that began on the drawing area is held, its object (which carries the trail renderer,
// and the pencil below it) eases towards the pointer's world position by `m_step` of the remaining
// distance each frame; the press frame places it at once and starts a fresh trail. Any release clears
// and hides the trail and its particles and hides the pencil's sprite, even when the press was on a HUD
// element. The pointer is not clamped to the screen: the trail may follow it past the edge.
#pragma once

#include "platform/math.h"
#include "platform/render.h"
#include "platform/scene.h"

class DataManager;
class Pencil;

class TrailDraw final : public engine::Component {
public:
    explicit TrailDraw(DataManager& data) : m_data(&data) {}

    /// Given by the template that creates it.
    DataManager* m_data;
    /// Particles emitted along the stroke.
    engine::Ref<engine::ParticleSystem> m_effectTrail;
    engine::Ref<Pencil> _pencil;
    /// The trail renderer on its own object, and the scene's main camera: taken before its first frame.
    engine::Ref<engine::TrailRenderer> m_trail;
    engine::Ref<engine::Camera> m_cam;
    /// The last pointer position, world units.
    engine::Vec2 m_point;
    /// Share of the remaining distance the trail's head covers per frame.
    float m_step = 0.7f;

    void Start() override;
    void Update() override;

private:
    engine::Vec2 PointerWorldPosition() const;
    void SetPencilSpriteShown(bool shown);
};
