// Records what every audio source does (the calls an --audio-log shows) with the frame it happened in:
// how tests check which sounds a run played, paused and stopped.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_observer.h"
#include "platform/audio.h"
#include "platform/frame_loop.h"
#include "platform/scene.h"

struct AudioJournal final : engine::AudioObserver {
    struct Entry {
        int64_t frame;
        std::string source;  // the source's object
        std::string call;    // play, resume, pause, stop
        std::string clip;    // play and resume
        float volume;        // play and resume
        bool loop;
    };
    const engine::FrameTime& time;
    std::vector<Entry> entries;

    explicit AudioJournal(const engine::FrameTime& t) : time(t) {}
    void OnAudioCall(const engine::AudioSource& source, engine::AudioCall call) override {
        const bool sounding = call == engine::AudioCall::Play || call == engine::AudioCall::Resume;
        entries.push_back({time.FrameCount(), source.Owner().Name(), engine::AudioCallName(call),
                           sounding && source.clip ? source.clip->name : "", sounding ? source.volume : 0.f,
                           source.loop});
    }
    /// "<call> <clip>" (or "<call>") of every entry of `source`, in order.
    std::vector<std::string> Of(const std::string& source) const {
        std::vector<std::string> out;
        for (const Entry& e : entries) {
            if (e.source == source) out.push_back(e.clip.empty() ? e.call : e.call + " " + e.clip);
        }
        return out;
    }
    void Clear() { entries.clear(); }
};
