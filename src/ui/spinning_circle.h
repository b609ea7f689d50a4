// Turns its object about the axis normal to the screen by a fixed step each frame while it is shown: the
// loading circles of the pencil entries and the store items.
#pragma once

#include "platform/scene.h"

class SpinningCircle final : public engine::Component {
public:
    /// Degrees per frame; negative turns clockwise.
    float degreesPerFrame = -8.f;

    void Update() override;
};
