/*
 * Acts as an audio device without making sound. Each channel holds its clip's length, loop flag
 * and timing, and whether it plays or where it stands is worked out from the supplied clock at the
 * moment of asking, so nothing needs a regular update. Channel numbers go through Open, which
 * turns closed or out-of-range ones into nullptr.
 */
#include "engine/audio/headless_audio_device.h"

#include <algorithm>

namespace engine {

// A count of zero or less makes a device without channels, on which OpenChannel returns -1.
HeadlessAudioDevice::HeadlessAudioDevice(std::function<Nanos()> now, int channelCount)
    : now_(std::move(now)), channels_(static_cast<size_t>(channelCount > 0 ? channelCount : 0)) {}

HeadlessAudioDevice::Channel* HeadlessAudioDevice::Open(int channel) {
    if (channel < 0 || static_cast<size_t>(channel) >= channels_.size()) return nullptr;
    Channel& c = channels_[static_cast<size_t>(channel)];
    return c.open ? &c : nullptr;
}

const HeadlessAudioDevice::Channel* HeadlessAudioDevice::Open(int channel) const {
    return const_cast<HeadlessAudioDevice*>(this)->Open(channel);
}

int HeadlessAudioDevice::OpenChannel() {
    for (size_t i = 0; i < channels_.size(); ++i) {
        if (!channels_[i].open) {
            channels_[i] = Channel{};
            channels_[i].open = true;
            return static_cast<int>(i);
        }
    }
    return -1;
}

void HeadlessAudioDevice::CloseChannel(int channel) {
    if (Channel* c = Open(channel)) *c = Channel{};
}

void HeadlessAudioDevice::Play(int channel, const AudioClip& clip, float volume, bool loop) {
    Channel* c = Open(channel);
    if (!c) return;
    const Nanos now = now_();
    c->active = true;
    c->timing.Start(now);
    c->length = SecondsToNanos(static_cast<double>(clip.length));
    c->loop = loop;
    c->volume = volume;
    // Drops the oldest entry first, so the record of starts stays bounded however long the device
    // runs.
    if (history_.size() == kKeptHistory) history_.pop_front();
    history_.push_back({channel, clip.name, volume, loop, now});
}

void HeadlessAudioDevice::SetVolume(int channel, float volume) {
    if (Channel* c = Open(channel)) c->volume = volume;
}

void HeadlessAudioDevice::Pause(int channel) {
    // IsPlaying is true only for an open channel, so Open cannot return nullptr here. A clip that
    // has run out is left unpaused.
    if (IsPlaying(channel)) Open(channel)->timing.Pause(now_());
}

void HeadlessAudioDevice::Resume(int channel) {
    Channel* c = Open(channel);
    if (c && c->active) c->timing.Resume(now_());
}

void HeadlessAudioDevice::Stop(int channel) {
    // Clearing `active` is enough: the queries for playing, paused and position check it before
    // they use the timing.
    if (Channel* c = Open(channel)) c->active = false;
}

bool HeadlessAudioDevice::IsPlaying(int channel) const {
    const Channel* c = Open(channel);
    return c && c->active && !c->timing.paused && !c->timing.Finished(now_(), c->length, c->loop);
}

bool HeadlessAudioDevice::IsPaused(int channel) const {
    const Channel* c = Open(channel);
    return c && c->active && c->timing.paused;
}

float HeadlessAudioDevice::Volume(int channel) const {
    const Channel* c = Open(channel);
    return c ? c->volume : 0.f;
}

double HeadlessAudioDevice::Position(int channel) const {
    const Channel* c = Open(channel);
    if (!c || !c->active) return 0.0;
    const Nanos position = c->timing.Position(now_());
    // A looping 3 s clip started 7 s ago stands at 1 s. The length check keeps an empty clip from
    // dividing by zero.
    if (c->loop) return c->length > 0 ? NanosToSeconds(position % c->length) : 0.0;
    // Without a loop the position stops at the clip's end, though the clock runs on.
    return NanosToSeconds(std::min(position, c->length));
}

int HeadlessAudioDevice::OpenChannelCount() const {
    int n = 0;
    for (const Channel& c : channels_) n += c.open ? 1 : 0;
    return n;
}

}  // namespace engine
