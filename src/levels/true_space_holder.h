// The level's true space: every point of a valid stroke lies inside it.
#pragma once

#include "platform/colliders.h"
#include "platform/scene.h"

class TrueSpaceHolder final : public engine::Component {
public:
    engine::Ref<engine::Collider2D> trueSpace;
};
