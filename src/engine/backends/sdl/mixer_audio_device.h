// The desktop's sound: audio sources' channels on SDL_mixer's numbered channels, clips decoded from the
// content folder the first time they are played and kept for the run.
//
// No clicks: every clip starts with a 5 ms ramp up, and a clip cut off by a new one on its channel, or
// stopped, fades out over 10 ms on the second mixer channel of its pair while the new one starts (a clip
// that starts or stops mid-wave would otherwise jump, which sounds as a click). Pauses hold at once.
//
// With no audio device (a server, CI without SDL_AUDIODRIVER=dummy) Open writes one line and returns
// nothing; the world then has no device and its sources play silently with the same answers.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_device.h"

struct Mix_Chunk;

namespace engine {

class ErrorLog;

class MixerAudioDevice final : public AudioDevice {
public:
    static constexpr int kChannelCount = 32;
    /// Frames of the ramp at a clip's start, and of the fade of a clip cut off or stopped (44.1 kHz).
    static constexpr int kRampInFrames = 220;
    static constexpr int kFadeOutFrames = 441;

    /// Opens the default audio device (SDL_AUDIODRIVER chooses the driver); null when none opens.
    static std::unique_ptr<MixerAudioDevice> Open(ErrorLog& log, std::string contentFolder);
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    int OpenChannel() override;
    void CloseChannel(int channel) override;
    /// A clip that cannot be read (missing, undecodable, or a path that leaves the content folder) is
    /// reported once and plays nothing.
    void Play(int channel, const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(int channel, float volume) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;

    /// The name of the driver SDL opened ("pulseaudio", "alsa", "dummy", ...).
    std::string DriverName() const;
    /// The channel's volume as the mixer has it (0..1); 0 for a channel that is not open.
    float ChannelVolume(int channel) const;

    /// The ramps of one mixer channel: written by the game's thread while the channel is halted (or, for
    /// `fadingOut` and `faded`, through atomics), read by the mixer's thread in its effect callback.
    struct Ramp {
        int sampleFormat = 0;  // the device's: 16-bit integers or 32-bit floats (0: no ramps)
        int channels = 2;
        int rampedIn = 0;
        int fadedOut = 0;
        std::atomic<bool> fadingOut{false};
        std::atomic<bool> faded{false};  // the fade is over: the channel plays silence until halted
    };

private:
    MixerAudioDevice(ErrorLog& log, std::string contentFolder, int sampleFormat, int outputChannels);
    bool IsOpen(int channel) const;
    Mix_Chunk* Chunk(const std::string& path);
    /// The mixer channel that plays `channel` now (each source channel has a pair).
    int Current(int channel) const { return 2 * channel + active_[static_cast<size_t>(channel)]; }
    /// Fades out what mixer channel `mixer` plays; a paused one is halted (it is silent already).
    void FadeOut(int mixer);
    /// Halts the mixer channels whose fade-out is over.
    void HaltFaded();

    ErrorLog& log_;
    std::string contentFolder_;
    std::vector<bool> open_ = std::vector<bool>(kChannelCount, false);
    std::array<uint8_t, kChannelCount> active_{};
    std::array<bool, kChannelCount> stopped_{};
    std::array<Ramp, 2 * kChannelCount> ramps_{};
    // Null for clips that failed, so each failure is reported once.
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace engine
