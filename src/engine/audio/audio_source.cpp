/*
 * Plays a source's clip on a device channel when it has one, and otherwise follows the clip by the
 * world's real-time clock, so a silent source still pauses and finishes. The channel is taken on
 * the first start that can get one and kept through stops until OnDestroy. Play, Pause and Stop
 * report to the world's observer, if there is one.
 */
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_observer.h"
#include "engine/audio/clip_timing.h"
#include "platform/audio.h"

namespace engine {

const char* AudioCallName(AudioCall call) {
    switch (call) {
        case AudioCall::Play:
            return "play";
        case AudioCall::Resume:
            return "resume";
        case AudioCall::Pause:
            return "pause";
        case AudioCall::Stop:
            return "stop";
    }
    return "";
}

void AudioSource::Report(AudioCall call) const {
    if (AudioObserver* observer = GetWorld().GetAudioObserver()) observer->OnAudioCall(*this, call);
}

Nanos AudioSource::Now() const {
    return GetWorld().Time().RealtimeNanos();
}

void AudioSource::Play() {
    if (!clip) return;
    AudioDevice* device = GetWorld().Audio();
    ClipTiming timing{playedBefore_, resumedAt_, paused_};
    // If `clip` was changed during a pause, this is false and the new clip starts from its
    // beginning.
    const bool resume = playing_ && paused_ && playingClip_ == clip;
    if (resume) {
        timing.Resume(Now());
        if (device && channel_ >= 0) device->Resume(channel_);
    } else {
        timing.Start(Now());
        // Clip and loop are remembered as started, so changing the public fields later does not
        // disturb the timing in IsPlaying.
        playingClip_ = clip;
        playingLoop_ = loop;
        playing_ = true;
        // When no channel is free this stays -1, and the next fresh start asks again.
        if (device && channel_ < 0) channel_ = device->OpenChannel();
        if (device && channel_ >= 0) {
            device->Play(channel_, *clip, volume, loop);
            sentVolume_ = volume;
        }
    }
    playedBefore_ = timing.before;
    resumedAt_ = timing.resumedAt;
    paused_ = timing.paused;
    Report(resume ? AudioCall::Resume : AudioCall::Play);
}

void AudioSource::Pause() {
    if (!IsPlaying()) return;
    ClipTiming timing{playedBefore_, resumedAt_, paused_};
    timing.Pause(Now());
    playedBefore_ = timing.before;
    paused_ = true;
    if (AudioDevice* device = GetWorld().Audio(); device && channel_ >= 0) device->Pause(channel_);
    Report(AudioCall::Pause);
}

void AudioSource::Stop() {
    const bool wasPlaying = playing_;
    // Must be worked out before the state below is cleared. A paused source counts; a clip that
    // has run out does not, so stopping it is not reported.
    const bool wasSounding = paused_ || IsPlaying();
    playing_ = false;
    paused_ = false;
    playingClip_ = nullptr;
    if (AudioDevice* device = GetWorld().Audio(); wasPlaying && device && channel_ >= 0)
        device->Stop(channel_);
    if (wasSounding) Report(AudioCall::Stop);
}

bool AudioSource::IsPlaying() const {
    if (!playing_ || paused_) return false;
    if (AudioDevice* device = GetWorld().Audio(); device && channel_ >= 0) return device->IsPlaying(channel_);
    // For example, a 2 s clip that played 1.5 s before a pause and was resumed 0.6 s ago stands at
    // 2.1 s and is over unless it loops.
    const ClipTiming timing{playedBefore_, resumedAt_, paused_};
    return !timing.Finished(Now(), SecondsToNanos(static_cast<double>(playingClip_->length)), playingLoop_);
}

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    if (channel_ < 0 || volume == sentVolume_) return;
    if (AudioDevice* device = GetWorld().Audio()) device->SetVolume(channel_, volume);
    sentVolume_ = volume;
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    if (AudioDevice* device = GetWorld().Audio(); device && channel_ >= 0) device->CloseChannel(channel_);
    channel_ = -1;
}

}  // namespace engine
