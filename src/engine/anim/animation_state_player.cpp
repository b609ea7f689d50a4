/*
 * Plays named clips on numbered layers, one clip to a layer. Play finds a clip by name among those
 * AddState stored, so a state has to be added first, and starts its layer at time zero. Update
 * then advances each layer that has a clip by scaled time and samples the clip onto the owner.
 */
#include <string>

#include "engine/anim/clip_list.h"
#include "platform/animation.h"
#include "platform/system.h"

namespace engine {

void AnimationStatePlayer::AddState(AnimationClipPtr clip) {
    AddOrReplaceClip(states_, std::move(clip));
}

void AnimationStatePlayer::Play(std::string_view stateName, int layer) {
    if (layer < 0 || layer >= kMaxLayers) {
        GetWorld().Log().Error("animation layer " + std::to_string(layer) + " is out of range on '" +
                               Owner().Name() + "'");
        return;
    }
    AnimationClipPtr clip = FindClip(states_, stateName);
    if (!clip) {
        GetWorld().Log().Error("animation state '" + std::string(stateName) + "' is unknown on '" +
                               Owner().Name() + "'");
        return;
    }
    // Playing on layer 2 with no layers yet makes three; 0 and 1 keep a null clip, which Update
    // and CurrentState skip.
    if (layers_.size() <= static_cast<size_t>(layer)) layers_.resize(static_cast<size_t>(layer) + 1);
    layers_[static_cast<size_t>(layer)] = {std::move(clip), 0.0, GetWorld().Time().ScaledNanos()};
}

std::string_view AnimationStatePlayer::CurrentState(int layer) const {
    if (layer < 0 || static_cast<size_t>(layer) >= layers_.size() ||
        !layers_[static_cast<size_t>(layer)].clip)
        return {};
    return layers_[static_cast<size_t>(layer)].clip->name;
}

void AnimationStatePlayer::Update() {
    const Nanos now = GetWorld().Time().ScaledNanos();
    // Index loop and copies: a sample may enable handlers that switch states here.
    for (size_t i = 0; i < layers_.size(); ++i) {
        LayerState& layer = layers_[i];
        if (!layer.clip) continue;
        layer.time += NanosToSeconds(now - layer.last) * static_cast<double>(speed);
        layer.last = now;
        // Keeps the clip alive if a handler calls Play during SampleOnto, which can overwrite this
        // entry or reallocate layers_ and leave `layer` dangling.
        const AnimationClipPtr clip = layer.clip;
        clip->SampleOnto(Owner(), static_cast<float>(layer.time));
    }
}

}  // namespace engine
