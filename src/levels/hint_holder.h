// The level's hint: the object that shows the solution and carries the hint items. Hidden while no hint is
// active; everything inside plays by itself when it is shown.
//
// The hint items are the hints' own components: this header only names them, and the hints register this
// component with theirs (registering its list needs the items' type).
#pragma once

#include <vector>

#include "platform/assets.h"
#include "platform/scene.h"

class HintItem;

class HintHolder final : public engine::Component {
public:
    /// The template of a hint item, for the tool that generates them. Not read during play.
    engine::AssetReference hintTemplate;
    /// The markers along the solution. Entries may be empty; consumers skip them.
    std::vector<engine::Ref<HintItem>> HintItems;
};
