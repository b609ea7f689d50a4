// One marker along a level's solution that reacts to the stroke while a hint is active. Its idle animation
// starts the first time it is shown, at a speed of its own so that the markers pulse out of step.
#pragma once

#include "platform/animation.h"
#include "platform/render.h"
#include "platform/scene.h"

class HintItem final : public engine::Component {
public:
    /// The playback speeds the idle animation is drawn from, both ends included.
    static constexpr float kMinSpeed = 0.5f;
    static constexpr float kMaxSpeed = 1.2f;

    /// Plays the marker's idle animation: the state named like `Clip`.
    engine::Ref<engine::AnimationStatePlayer> AnimationPlayer;
    /// The burst played when the stroke passes the marker.
    engine::Ref<engine::ParticleSystem> Particles;
    /// Its own transform, cached at creation: its world position is the marker's.
    engine::Transform* _transform = nullptr;
    engine::AnimationClipPtr Clip;

    /// Plays the burst. The game's code never calls it; an item's template may (an animation event).
    void ShowEffect();

    void OnCreate() override;
    void Start() override;
};
