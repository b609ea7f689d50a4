// Switches a list of animation components to new clips, clip i to component i.
#pragma once

#include <vector>

#include "platform/animation.h"
#include "platform/scene.h"

class AnimationSwitcher {
public:
    AnimationSwitcher() = delete;

    /// On each component, queues the clip named like `clips[i]` behind whatever plays now (it then stops
    /// everything else on the layer) and makes `clips[i]` the default clip. No cross-fade. Components past
    /// the last clip, and absent components or clips, get no switch.
    static void SwitchAnimation(const std::vector<engine::Ref<engine::Animation>>& components,
                                const std::vector<engine::AnimationClipPtr>& clips);
};
