// A template tool: renumbers the sorting orders of the sprites below an object so they draw in hierarchy
// order. An authoring step: play never runs it, and no level tool does yet.
#pragma once

#include <string_view>

#include "platform/scene.h"

class SetLayers {
public:
    /// The sorting layer whose sprites keep their order.
    static constexpr std::string_view customLayer = "Custom";

    /// Gives every sprite renderer of `root` and its descendants (inactive ones included), in hierarchy
    /// order, the next order from -1000 on, except those on the custom layer, which keep theirs and use up
    /// no number.
    static void Set(engine::SceneObject& root);

private:
    static int firstLayerNum;
};
