/*
 * Hands out numbered channels from a table of open flags and passes each call on to the page's
 * imports only while its channel is open. A closed or out-of-range number is ignored, so the -1 of
 * a failed open can be passed around without effect. Rumble keeps no state and turns strength into
 * duration.
 */
#include "engine/backends/web/web_audio.h"

#include "engine/backends/web/js_imports.h"

namespace engine {

// Takes the lowest free number, so a closed one is soon reused; -1 when all 32 are taken.
int WebAudioDevice::OpenChannel() {
    for (int i = 0; i < kChannels; ++i) {
        if (!open_[static_cast<size_t>(i)]) {
            open_[static_cast<size_t>(i)] = true;
            return i;
        }
    }
    return -1;
}

void WebAudioDevice::CloseChannel(int channel) {
    if (!IsOpen(channel)) return;
    // Stopped while still marked open, so the next owner of this number starts on a silent
    // channel.
    js::AudioStop(channel);
    open_[static_cast<size_t>(channel)] = false;
}

void WebAudioDevice::Play(int channel, const AudioClip& clip, float volume, bool loop) {
    if (!IsOpen(channel)) return;
    js::AudioPlay(channel, clip.path.data(), static_cast<int32_t>(clip.path.size()), volume, loop ? 1 : 0,
                  clip.length);
}

void WebAudioDevice::SetVolume(int channel, float volume) {
    if (IsOpen(channel)) js::AudioVolume(channel, volume);
}

void WebAudioDevice::Pause(int channel) {
    if (IsOpen(channel)) js::AudioPause(channel);
}

void WebAudioDevice::Resume(int channel) {
    if (IsOpen(channel)) js::AudioResume(channel);
}

void WebAudioDevice::Stop(int channel) {
    if (IsOpen(channel)) js::AudioStop(channel);
}

bool WebAudioDevice::IsPlaying(int channel) const {
    return IsOpen(channel) && js::AudioPlaying(channel) != 0;
}

void WebHapticDevice::Rumble(float strength, int milliseconds) {
    // The Vibration API has no strength: a weak tap is a shorter one.
    const float share = strength < 0.f ? 0.f : strength > 1.f ? 1.f : strength;
    // Half of the time is kept at strength 0: 40 ms at strength 0.5 gives 40 * 0.75 = 30 ms.
    const auto ms = static_cast<int32_t>(static_cast<float>(milliseconds) * (0.5f + 0.5f * share));
    if (ms > 0) js::Vibrate(ms);
}

}  // namespace engine
