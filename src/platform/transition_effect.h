// The UI transition effect: an effect factor from 0 (hidden) to 1 (shown) and a duration in seconds.
// The factor drives how the element is drawn (it scales and fades in with the factor); setting it clamps
// it into [0, 1].
#pragma once

#include "platform/math.h"
#include "platform/scene.h"

namespace engine {

class TransitionEffect final : public Component {
public:
    float EffectFactor() const { return factor_; }
    /// Clamps `f` into [0, 1]. A NaN (a step of 0 seconds over a duration of 0) reads as 0, so an animation
    /// that steps the factor still arrives at an end.
    void SetEffectFactor(float f) { factor_ = f >= 1.f ? 1.f : (f > 0.f ? f : 0.f); }
    /// Seconds a full transition takes (an authored value; always above 0).
    float duration = 0.25f;

private:
    float factor_ = 1.f;
};

}  // namespace engine
