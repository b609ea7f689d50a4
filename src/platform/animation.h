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
    PositionX,
    PositionY,
    PositionZ,  // local position
    RotationZ,  // local rotation about z, in degrees
    ScaleX,
    ScaleY,
    ScaleZ,  // local scale
    ColorR,
    ColorG,
    ColorB,
    ColorA,  // the colour of the target's ColorTarget (sprite, image, text)
    Active,  // the object's active flag: a value above 0.5 is active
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
    /// In increasing time order. Two keys at the same time make a jump.
    std::vector<Keyframe> keys;

    /// The value at `time`: linear between keys, the value of the last key at or before `time` for the
    /// active flag, the first key's value before it and the last key's after it; 0 without keys.
    float Evaluate(float time) const;
};

/// How a clip's time maps past its length. Once and ClampForever hold the last pose; Loop starts over
/// (time `length` shows time 0); PingPong runs back and forth. For the Animation component a Once clip
/// completes when its time reaches its length; the other modes never complete.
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
    /// Tracks whose target path finds no object, colour tracks on a target without a ColorTarget, and
    /// tracks without keys are skipped. Rotation tracks set the whole local rotation (about z).
    void SampleOnto(SceneObject& root, float time) const;
};
using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

/// Plays named clips on its object, one layer, with a queue.
///
/// One clip plays at a time. Its time is the scaled time since the frame it started in: an Update in that
/// frame samples it at 0. A Once clip is sampled at its end and completes in the Update its time reaches
/// its length; then the first queued clip starts and is sampled at 0 in the same Update. Unknown clip
/// names are written to the world's error log.
class Animation final : public Component {
public:
    /// The default clip, played when the component starts if `playAutomatically` (unless something was
    /// played before), and again from its beginning each time the component is enabled after that (its
    /// object shown anew): the first pose is applied in that step, so the object never shows the pose it
    /// was hidden in. It can be played by name even when it was not added with AddClip.
    AnimationClipPtr clip;
    bool playAutomatically = true;

    /// Adds a clip, replacing one of the same name.
    void AddClip(AnimationClipPtr c);
    /// The added clip called `name`, else the default clip when it is called so, else nullptr.
    AnimationClipPtr GetClip(std::string_view name) const;
    /// Plays `name` from its start now, stopping whatever plays and dropping the queue. False (and
    /// logged) when there is no such clip.
    bool Play(std::string_view name);
    /// Plays `name` once every clip playing now has completed, then stops anything else on the layer. A
    /// looping clip never completes, so a clip queued behind one waits until that one is stopped. Queued
    /// clips start in the order they were queued, each after the one before has completed; with nothing
    /// playing or queued, `name` starts at once. False (and logged) when there is no such clip.
    bool PlayQueued(std::string_view name);
    /// Stops everything, the queue included.
    void Stop();
    /// Stops the clip `name` where it plays; the queue goes on as if it had completed.
    void Stop(std::string_view name);
    bool IsPlaying() const;
    /// The clip playing now ("" when none).
    std::string_view PlayingClipName() const;

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    struct Playing {
        AnimationClipPtr clip;
        Nanos start = 0;  // scaled clock in the frame it started: its time is exact, not summed
    };
    AnimationClipPtr ClipToPlay(std::string_view name) const;
    void StartNow(AnimationClipPtr c);

    std::vector<AnimationClipPtr> clips_;
    std::vector<Playing> playing_;
    std::vector<AnimationClipPtr> queue_;
    bool started_ = false;
};

/// Plays one named state (a clip) per layer at a playback speed, like a state machine without transitions.
///
/// A state's time counts as for Animation, each frame's step multiplied by `speed`; it wraps by its clip's
/// wrap mode and a state stays current once its clip has ended (Once holds the last pose). Layers are sampled
/// from 0 up, so a higher layer wins where two drive the same property.
class AnimationStatePlayer final : public Component {
public:
    /// Layers are numbered 0 .. kMaxLayers - 1.
    static constexpr int kMaxLayers = 16;

    float speed = 1.f;

    /// Makes `clip` available as the state named like it (replacing a state of that name).
    void AddState(AnimationClipPtr clip);
    /// Switches `layer` to the state `stateName` from its start; unknown names and layers out of range are
    /// written to the world's error log and ignored.
    void Play(std::string_view stateName, int layer = 0);
    /// The state of `layer`, "" when none was played there.
    std::string_view CurrentState(int layer = 0) const;

    void Update() override;

private:
    struct LayerState {
        AnimationClipPtr clip;
        double time = 0.0;  // summed: the speed may change while it plays
        Nanos last = 0;     // scaled clock when `time` was last advanced
    };
    std::vector<AnimationClipPtr> states_;
    std::vector<LayerState> layers_;
};

}  // namespace engine
