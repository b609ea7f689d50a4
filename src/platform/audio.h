// Audio sources with a clip, a volume, looping, and play, pause and stop.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/scene.h"

namespace engine {

/// A sound loaded from the content folder. Shared and immutable.
struct AudioClip {
    std::string name;
    std::string path;    // inside the content folder
    float length = 0.f;  // seconds
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioDevice;
enum class AudioCall : uint8_t;

/// Plays one clip at a time on its own channel of the audio device. Without a device (no sound card) it
/// keeps its state as if it played, silently, so the game behaves the same.
///
/// Sounds play on the real-time clock (scaled game time does not slow them). A clip of length L played at
/// t is playing until t + L unless it loops; a pause holds its position. The channel is opened at the
/// first Play and given back when the source is destroyed; when the device has no free channel the source
/// plays silently. `clip` and `loop` are taken at Play; a change of `volume` reaches the device in the
/// next Update. Disabling the source stops it; `playOnAwake` plays it at Start.
class AudioSource final : public Component {
public:
    AudioClipPtr clip;
    float volume = 1.f;
    bool loop = false;
    bool playOnAwake = false;

    /// Starts the clip from its beginning, or resumes it when paused (and still the same clip). Does
    /// nothing without a clip.
    void Play();
    /// Holds the clip where it is; does nothing unless it is playing.
    void Pause();
    void Stop();
    /// Sounding now: played, not finished, not paused and not stopped.
    bool IsPlaying() const;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Nanos Now() const;
    void Report(AudioCall call) const;

    int channel_ = -1;
    bool playing_ = false;  // played and not stopped since (it may have finished)
    bool paused_ = false;
    AudioClipPtr playingClip_;
    bool playingLoop_ = false;
    float sentVolume_ = 1.f;  // the volume the device has
    // Position on the real-time clock, kept with or without a device (see engine/audio/clip_timing.h).
    Nanos playedBefore_ = 0;
    Nanos resumedAt_ = 0;
};

}  // namespace engine
