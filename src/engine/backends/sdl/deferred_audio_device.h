// The sound device, opened when the game asks for it rather than at start-up: opening SDL's audio can take
// a tenth of a second (a sound server that is not there, ALSA's configuration), and the first level is
// on screen sooner without it. Until Open the device stands in for the mixer: it hands out channels and
// keeps what each plays and its timing, as a mixer would; Open opens the mixer and starts there what is
// still playing (from the start of its clip), and from then on passes every call through.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/clip_timing.h"
#include "engine/desktop/desktop_module.h"
#include "platform/audio.h"

namespace engine {

class DeferredAudioDevice final : public DeferredAudio {
public:
    /// `open` opens the real device (null when there is none: the game then plays silently); `now` reads
    /// the clock sounds are timed on.
    DeferredAudioDevice(std::function<std::unique_ptr<AudioDevice>()> open, std::function<Nanos()> now,
                        int channelCount);

    void Open() override;
    bool Opened() const { return opened_; }

    int OpenChannel() override;
    void CloseChannel(int channel) override;
    void Play(int channel, const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(int channel, float volume) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;

private:
    struct Channel {
        bool open = false;
        int real = -1;  // the device's channel, once opened
        AudioClip clip;
        float volume = 1.f;
        bool loop = false;
        bool active = false;  // played and not stopped
        ClipTiming timing;
    };
    Channel* Find(int channel);
    const Channel* Find(int channel) const;
    Nanos LengthOf(const Channel& c) const;

    std::function<std::unique_ptr<AudioDevice>()> open_;
    std::function<Nanos()> now_;
    std::unique_ptr<AudioDevice> device_;
    bool opened_ = false;
    std::vector<Channel> channels_;
};

}  // namespace engine
