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
    void SetEffectFactor(float f) { factor_ = Clamp01(f); }
    /// Seconds a full transition takes (an authored value; always above 0).
    float duration = 0.25f;

private:
    float factor_ = 1.f;
};

}  // namespace engine
