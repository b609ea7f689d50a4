// What audio sources do, for automation (the --audio-log lines): each start, resume, pause and stop of a
// source, with the clip and the volume it sounds at. It is told whether or not a device sounds.
#pragma once

#include <cstdint>

#include "platform/audio.h"

namespace engine {

enum class AudioCall : uint8_t { Play, Resume, Pause, Stop };

/// The printable name of a call: "play", "resume", "pause", "stop".
const char* AudioCallName(AudioCall call);

class AudioObserver {
public:
    virtual ~AudioObserver() = default;
    /// `source` has just done `call`. Calls that change nothing (pausing a source that does not sound,
    /// stopping one that has nothing to stop) are not reported. For Play and Resume the source's clip and
    /// volume are those it sounds with.
    virtual void OnAudioCall(const AudioSource& source, AudioCall call) = 0;
};

}  // namespace engine
