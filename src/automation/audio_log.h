// Writes every start, resume, pause and stop of an audio source and every haptic impact as one JSON line
// (`--audio-log FILE`), whether or not a sound device plays them:
//   {"frame":4,"source":"MusicSource","call":"play","clip":"music0","volume":0.6,"loop":true}
//   {"frame":310,"source":"Game Sounds","call":"play","clip":"win","volume":1}
//   {"frame":420,"source":"MusicSource","call":"pause"}
//   {"frame":310,"call":"haptic","kind":"light"}
// `source` is the name of the source's scene object.
#pragma once

#include <string>

#include "engine/audio/audio_observer.h"
#include "engine/core/output_file.h"
#include "engine/haptics/haptics_plugin.h"
#include "platform/frame_loop.h"

class AudioLog final : public engine::AudioObserver, public engine::HapticsObserver {
public:
    /// Opens `path` (emptied); IsOpen tells whether it can take lines, OpenProblem why not.
    AudioLog(const engine::FrameTime& time, const std::string& path);
    bool IsOpen() const { return out_.IsOpen(); }
    const std::string& OpenProblem() const { return openProblem_; }

    void OnAudioCall(const engine::AudioSource& source, engine::AudioCall call) override;
    void OnHapticImpact(const char* kind) override;
    void Flush() { out_.Flush(); }
    /// Empty while every line has been written; else why one was not (later lines are lost too).
    const std::string& WriteFailure() const { return out_.Failure(); }

    /// The line for one source call, without the line break.
    static std::string FormatCall(int64_t frame, const engine::AudioSource& source, engine::AudioCall call);

private:
    const engine::FrameTime& time_;
    engine::OutputFile out_;
    std::string openProblem_;
};
