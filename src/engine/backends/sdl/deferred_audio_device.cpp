/*
 * Keeps its own table of channels, whose indices are the numbers callers hold, and maps each to a
 * channel of the real device once there is one. Calls such as Play and SetVolume update the table
 * first and then the device, so Open can start the sounds from the table alone. Until a device
 * exists, IsPlaying is worked out from the recorded timing; afterwards the device answers.
 */
#include "engine/backends/sdl/deferred_audio_device.h"

#include <cmath>

namespace engine {

DeferredAudioDevice::DeferredAudioDevice(std::function<std::unique_ptr<AudioDevice>()> open,
                                         std::function<Nanos()> now, int channelCount)
    : open_(std::move(open)), now_(std::move(now)), channels_(static_cast<size_t>(channelCount)) {}

DeferredAudioDevice::Channel* DeferredAudioDevice::Find(int channel) {
    if (channel < 0 || static_cast<size_t>(channel) >= channels_.size()) return nullptr;
    Channel& c = channels_[static_cast<size_t>(channel)];
    return c.open ? &c : nullptr;
}

const DeferredAudioDevice::Channel* DeferredAudioDevice::Find(int channel) const {
    return const_cast<DeferredAudioDevice*>(this)->Find(channel);
}

// The product is formed in double, as float would lose the low digits of a nanosecond count.
Nanos DeferredAudioDevice::LengthOf(const Channel& c) const {
    return static_cast<Nanos>(std::llround(static_cast<double>(c.clip.length) * kNanosPerSecond));
}

void DeferredAudioDevice::Open() {
    if (opened_) return;
    // Set before the attempt, so a failed open is not tried again; the table then goes on timing
    // the sounds in silence.
    opened_ = true;
    device_ = open_();
    if (!device_) return;
    const Nanos now = now_();
    for (Channel& c : channels_) {
        if (!c.open) continue;
        c.real = device_->OpenChannel();
        if (c.real < 0 || !c.active || c.timing.Finished(now, LengthOf(c), c.loop)) continue;
        device_->Play(c.real, c.clip, c.volume, c.loop);
        if (c.timing.paused) device_->Pause(c.real);
    }
}

int DeferredAudioDevice::OpenChannel() {
    for (size_t i = 0; i < channels_.size(); ++i) {
        Channel& c = channels_[i];
        if (c.open) continue;
        c.real = -1;
        if (device_) {
            c.real = device_->OpenChannel();
            // The slot stays closed, so a later call can still hand it out.
            if (c.real < 0) return -1;
        }
        // Saved across the reset, which clears what the slot's last user left.
        const int real = c.real;
        c = Channel{};
        c.open = true;
        c.real = real;
        return static_cast<int>(i);
    }
    return -1;
}

void DeferredAudioDevice::CloseChannel(int channel) {
    Channel* c = Find(channel);
    if (!c) return;
    if (device_ && c->real >= 0) device_->CloseChannel(c->real);
    *c = {};
}

void DeferredAudioDevice::Play(int channel, const AudioClip& clip, float volume, bool loop) {
    Channel* c = Find(channel);
    if (!c) return;
    c->clip = clip;
    c->volume = volume;
    c->loop = loop;
    c->active = true;
    c->timing.Start(now_());
    if (device_ && c->real >= 0) device_->Play(c->real, clip, volume, loop);
}

void DeferredAudioDevice::SetVolume(int channel, float volume) {
    Channel* c = Find(channel);
    if (!c) return;
    c->volume = volume;
    if (device_ && c->real >= 0) device_->SetVolume(c->real, volume);
}

void DeferredAudioDevice::Pause(int channel) {
    Channel* c = Find(channel);
    if (!c) return;
    // Asked before the device is told to pause, since IsPlaying may consult it. The check also
    // keeps a second Pause from reaching the timing.
    if (IsPlaying(channel)) c->timing.Pause(now_());
    if (device_ && c->real >= 0) device_->Pause(c->real);
}

void DeferredAudioDevice::Resume(int channel) {
    Channel* c = Find(channel);
    if (!c) return;
    if (c->active) c->timing.Resume(now_());
    if (device_ && c->real >= 0) device_->Resume(c->real);
}

void DeferredAudioDevice::Stop(int channel) {
    Channel* c = Find(channel);
    if (!c) return;
    c->active = false;
    if (device_ && c->real >= 0) device_->Stop(c->real);
}

bool DeferredAudioDevice::IsPlaying(int channel) const {
    const Channel* c = Find(channel);
    if (!c) return false;
    // A channel the device had no room for counts as not playing.
    if (device_) return c->real >= 0 && device_->IsPlaying(c->real);
    return c->active && !c->timing.paused && !c->timing.Finished(now_(), LengthOf(*c), c->loop);
}

}  // namespace engine
