// The level's target areas: a stroke wins only once it has passed through every one of them. No entry is
// empty; the list may be.
#pragma once

#include <vector>

#include "platform/colliders.h"
#include "platform/scene.h"

class TrueAreasHolder final : public engine::Component {
public:
    std::vector<engine::Ref<engine::Collider2D>> trueAreas;
};
