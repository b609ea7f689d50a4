// A timed follow-up carried by templates: each time its object is shown, it waits `delay` seconds of game
// time, then hides and shows objects and switches animations. No code refers to it; the engine drives it.
#pragma once

#include <vector>

#include "platform/animation.h"
#include "platform/frame_loop.h"
#include "platform/scene.h"

class DelayAndActions final : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> ObjectsToDisable;
    std::vector<engine::Ref<engine::SceneObject>> ObjectsToEnable;
    std::vector<engine::Ref<engine::Animation>> AnimationComponentsToChange;
    /// Paired by index with AnimationComponentsToChange; at least as many entries.
    std::vector<engine::AnimationClipPtr> ClipsToChange;
    /// Seconds of game time to wait; 0 acts at once, in the step that enabled it.
    float delay = 0.f;

    /// Acts now (delay 0) or starts the wait. Enabled again later, it waits the whole delay again.
    void OnEnable() override;
    /// Drops a pending action.
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine ActAfterDelay();
    void Act();
};
