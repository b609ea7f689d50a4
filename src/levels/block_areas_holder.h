// The level's block areas: a stroke that touches any of them fails. No entry is empty; the list may be.
#pragma once

#include <vector>

#include "platform/colliders.h"
#include "platform/scene.h"

class BlockAreasHolder final : public engine::Component {
public:
    std::vector<engine::Ref<engine::Collider2D>> blockAreas;
};
