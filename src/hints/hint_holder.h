// The level's hint: the object that shows the solution and carries the hint items. Hidden while no hint is
// active; everything inside plays by itself when it is shown.
#pragma once

#include <vector>

#include "hints/hint_item.h"
#include "platform/assets.h"
#include "platform/scene.h"

class HintHolder final : public engine::Component {
public:
    /// The template of a hint item, for the tool that generates them. Not read during play.
    engine::AssetReference hintTemplate;
    /// The markers along the solution. Entries may be empty; consumers skip them.
    std::vector<engine::Ref<HintItem>> HintItems;
};
