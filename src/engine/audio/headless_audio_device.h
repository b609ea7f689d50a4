// An audio device without sound: it keeps each channel's time from the frame clock, as a mixer would play
// it, and records every clip it was asked to play. Tests and headless runs that want sources observable use
// it.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/clip_timing.h"

namespace engine {

class HeadlessAudioDevice final : public AudioDevice {
public:
    /// One Play call.
    struct Played {
        int channel = -1;
        std::string clip;  // the clip's name
        float volume = 0.f;
        bool loop = false;
        Nanos at = 0;  // the clock when it was played
    };

    /// `now` reads the clock sounds play on: the frame's real-time clock
    /// (`[&world] { return world.Time().RealtimeNanos(); }`), read afresh at every call.
    explicit HeadlessAudioDevice(std::function<Nanos()> now, int channelCount = 32);

    int OpenChannel() override;
    void CloseChannel(int channel) override;
    void Play(int channel, const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(int channel, float volume) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;

    /// The latest Play calls, oldest first: at most kKeptHistory, so that a run of any length keeps a
    /// bounded record.
    const std::deque<Played>& History() const { return history_; }
    static constexpr size_t kKeptHistory = 1024;
    bool IsPaused(int channel) const;
    float Volume(int channel) const;
    /// Seconds into the clip of `channel` (0 when nothing plays there).
    double Position(int channel) const;
    int OpenChannelCount() const;

private:
    struct Channel {
        bool open = false;
        bool active = false;  // played and not stopped
        ClipTiming timing;
        Nanos length = 0;
        bool loop = false;
        float volume = 1.f;
    };
    Channel* Open(int channel);
    const Channel* Open(int channel) const;

    std::function<Nanos()> now_;
    std::vector<Channel> channels_;
    std::deque<Played> history_;
};

}  // namespace engine
