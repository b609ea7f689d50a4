// A small list of clips by name, shared by the animation components.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation.h"

namespace engine {

/// Adds `clip` to `clips`, replacing a clip of the same name; a null clip is ignored.
inline void AddOrReplaceClip(std::vector<AnimationClipPtr>& clips, AnimationClipPtr clip) {
    if (!clip) return;
    for (auto& existing : clips) {
        if (existing->name == clip->name) {
            existing = std::move(clip);
            return;
        }
    }
    clips.push_back(std::move(clip));
}

inline AnimationClipPtr FindClip(const std::vector<AnimationClipPtr>& clips, std::string_view name) {
    for (const auto& clip : clips) {
        if (clip->name == name) return clip;
    }
    return nullptr;
}

}  // namespace engine
