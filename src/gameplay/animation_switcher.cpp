#include "gameplay/animation_switcher.h"

#include <algorithm>

void AnimationSwitcher::SwitchAnimation(const std::vector<engine::Ref<engine::Animation>>& components,
                                        const std::vector<engine::AnimationClipPtr>& clips) {
    // A clip list shorter than the component list is an authoring fault; reading past its end would be a
    // crash, so the components without a clip are left as they are.
    const size_t count = std::min(components.size(), clips.size());
    for (size_t i = 0; i < count; ++i) {
        engine::Animation* animation = components[i].Get();
        const engine::AnimationClipPtr& clip = clips[i];
        if (!animation || !clip) continue;
        animation->PlayQueued(clip->name);
        animation->clip = clip;
    }
}
