// Animation: keyframed clips, animation components that queue clips by name, and animation state players
// with a playback speed. Clips animate their object and its descendants (targets named by path).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"

namespace engine {

/// What a track of a clip drives on its target object.
enum class AnimatedProperty : uint8_t {
    PositionX, PositionY, PositionZ,  // local position
    RotationZ,                        // local rotation about z, in degrees
    ScaleX, ScaleY, ScaleZ,           // local scale
    ColorR, ColorG, ColorB, ColorA,   // the colour of the target's ColorTarget (sprite, image, text)
    Active,                           // the object's active flag: a value above 0.5 is active
};

struct Keyframe {
    float time = 0.f;
    float value = 0.f;
};

/// One animated property of one object. Values between keys are interpolated linearly (the active flag
/// steps); before the first key and after the last, the nearest key holds.
struct AnimationTrack {
    /// Path of the target from the animated object: "" is the object itself, "Hand/Finger" a descendant.
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    std::vector<Keyframe> keys;

    float Evaluate(float time) const;
};

enum class WrapMode : uint8_t { Once, Loop, PingPong, ClampForever };

/// A named, immutable animation clip.
class AnimationClip {
public:
    std::string name;
    float length = 0.f;  // seconds; the last key's time when left 0
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationTrack> tracks;

    /// Length in seconds (the explicit one, or the last key's time).
    float Length() const;
    /// Applies the clip at `time` (seconds from its start, before wrapping) to `root` and its descendants.
    void SampleOnto(SceneObject& root, float time) const;
};
using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

/// Plays named clips on its object, one layer, with a queue.
class Animation final : public Component {
public:
    /// The default clip, played when the component starts if `playAutomatically`.
    AnimationClipPtr clip;
    bool playAutomatically = true;

    void AddClip(AnimationClipPtr c);
    AnimationClipPtr GetClip(std::string_view name) const;
    /// Plays `name` from its start now, stopping whatever plays.
    bool Play(std::string_view name);
    /// Plays `name` once every clip playing now has completed, then stops anything else on the layer. A
    /// looping clip never completes, so a clip queued behind one waits until that one is stopped.
    bool PlayQueued(std::string_view name);
    void Stop();
    bool IsPlaying() const;
    /// The clip playing now ("" when none).
    std::string_view PlayingClipName() const;

    void Start() override;
    void Update() override;

private:
    struct Playing {
        AnimationClipPtr clip;
        float time = 0.f;
    };
    std::vector<AnimationClipPtr> clips_;
    std::vector<Playing> playing_;
    std::vector<AnimationClipPtr> queue_;
};

/// Plays one named state (a clip) per layer at a playback speed, like a state machine without transitions.
class AnimationStatePlayer final : public Component {
public:
    float speed = 1.f;

    /// Makes `clip` available as the state named like it.
    void AddState(AnimationClipPtr clip);
    /// Switches `layer` to the state `stateName` from its start; unknown names are logged and ignored.
    void Play(std::string_view stateName, int layer = 0);
    std::string_view CurrentState(int layer = 0) const;

    void Update() override;

private:
    struct LayerState {
        AnimationClipPtr clip;
        float time = 0.f;
    };
    std::vector<AnimationClipPtr> states_;
    std::vector<LayerState> layers_;
};

}  // namespace engine
