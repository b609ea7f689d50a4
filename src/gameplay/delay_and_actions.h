// A timed follow-up carried by templates: once its object is shown, it waits `delay` seconds of game time,
// then hides and shows objects and switches animations. Templates carry its authored values now; the
// behaviour arrives with the level outcome effects.
#pragma once

#include <vector>

#include "platform/animation.h"
#include "platform/scene.h"

class DelayAndActions final : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> ObjectsToDisable;
    std::vector<engine::Ref<engine::SceneObject>> ObjectsToEnable;
    std::vector<engine::Ref<engine::Animation>> AnimationComponentsToChange;
    /// Paired by index with AnimationComponentsToChange; at least as many entries.
    std::vector<engine::AnimationClipPtr> ClipsToChange;
    /// Seconds of game time to wait; 0 acts at once.
    float delay = 0.f;
};
