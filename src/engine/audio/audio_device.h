// The sound device as audio sources use it: a set of channels, each playing one clip at a time. It maps
// one to one onto a mixer with numbered channels (allocate, play with loops, volume, pause, resume, halt,
// query). Calls with a channel that is not open do nothing (IsPlaying: false). The device outlives the
// world that uses it: sources give their channels back when they are destroyed.
#pragma once

#include "platform/audio.h"

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    /// Reserves a channel for one source; -1 when none is free (the source then plays silently).
    virtual int OpenChannel() = 0;
    /// Stops the channel and gives it back.
    virtual void CloseChannel(int channel) = 0;

    /// Plays `clip` on `channel` from its start at `volume` (0..1), replacing what played there; with
    /// `loop` it repeats until stopped.
    virtual void Play(int channel, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    /// Holds the channel at its position; Resume goes on from there. Pausing a channel that is not
    /// playing does nothing.
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    virtual void Stop(int channel) = 0;
    /// Sounding now: started, not finished, not stopped and not paused.
    virtual bool IsPlaying(int channel) const = 0;
};

}  // namespace engine
