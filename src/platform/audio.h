// Audio sources with a clip, a volume, looping, and play, pause and stop.
#pragma once

#include <memory>
#include <string>

#include "platform/scene.h"

namespace engine {

/// A sound loaded from the content folder. Shared and immutable.
struct AudioClip {
    std::string name;
    std::string path;     // inside the content folder
    float length = 0.f;   // seconds
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioDevice;

/// Plays one clip at a time on its own channel of the audio device. Without a device (no sound card) it
/// keeps its state as if it played, silently, so the game behaves the same.
class AudioSource final : public Component {
public:
    AudioClipPtr clip;
    float volume = 1.f;
    bool loop = false;
    bool playOnAwake = false;

    /// Starts the clip from its beginning, or resumes it when paused.
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const;

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    int channel_ = -1;
    bool playing_ = false;
    bool paused_ = false;
    float position_ = 0.f;  // seconds into the clip, kept for the silent case
};

}  // namespace engine
