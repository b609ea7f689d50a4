// The desktop's sound: audio sources' channels on SDL_mixer's numbered channels, clips decoded from the
// content folder the first time they are played and kept for the run.
//
// With no audio device (a server, CI without SDL_AUDIODRIVER=dummy) Open writes one line and returns
// nothing; the world then has no device and its sources play silently with the same answers.
#pragma once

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

private:
    MixerAudioDevice(ErrorLog& log, std::string contentFolder)
        : log_(log), contentFolder_(std::move(contentFolder)) {}
    bool IsOpen(int channel) const;
    Mix_Chunk* Chunk(const std::string& path);

    ErrorLog& log_;
    std::string contentFolder_;
    std::vector<bool> open_ = std::vector<bool>(kChannelCount, false);
    // Null for clips that failed, so each failure is reported once.
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace engine
