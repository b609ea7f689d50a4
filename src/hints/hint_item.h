// One marker along a level's solution that reacts to the stroke while a hint is active.
#pragma once

#include "platform/animation.h"
#include "platform/render.h"
#include "platform/scene.h"

class HintItem final : public engine::Component {
public:
    /// Plays the marker's idle animation: the state named like `Clip`.
    engine::Ref<engine::AnimationStatePlayer> AnimationPlayer;
    /// The burst played when the stroke passes the marker.
    engine::Ref<engine::ParticleSystem> Particles;
    engine::AnimationClipPtr Clip;
};
