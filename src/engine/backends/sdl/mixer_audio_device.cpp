#include "engine/backends/sdl/mixer_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <cmath>

#include "engine/audio/clip_file.h"
#include "platform/audio.h"
#include "platform/system.h"

namespace engine {

namespace {

int MixerVolume(float volume) {
    return static_cast<int>(std::lround((volume < 0.f ? 0.f : volume > 1.f ? 1.f : volume) * MIX_MAX_VOLUME));
}

// ALSA writes its own lines to standard error when there is no sound card, beside ours. SDL loads the
// library at run time, so its error handler is reached the same way; no ALSA, nothing to quiet.
void AlsaLinesOff(const char*, int, const char*, int, const char*, ...) {}
void QuietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa) alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&AlsaLinesOff);
}

// The mixer's effect callback on one mixer channel, before its volume and the mix: the ramp up at the
// start of a clip and, once asked, the fade to silence.
template <class Sample>
void ApplyRamp(MixerAudioDevice::Ramp& ramp, Sample* samples, int frames) {
    const bool fading = ramp.fadingOut.load();
    for (int f = 0; f < frames; ++f) {
        float gain = 1.f;
        if (ramp.rampedIn < MixerAudioDevice::kRampInFrames) {
            gain = static_cast<float>(++ramp.rampedIn) / MixerAudioDevice::kRampInFrames;
        }
        if (fading) {
            const int left = MixerAudioDevice::kFadeOutFrames - ramp.fadedOut;
            gain *= left > 0 ? static_cast<float>(left) / MixerAudioDevice::kFadeOutFrames : 0.f;
            if (left > 0) ++ramp.fadedOut;
        }
        if (gain == 1.f) continue;
        for (int c = 0; c < ramp.channels; ++c) {
            Sample& s = samples[f * ramp.channels + c];
            s = static_cast<Sample>(static_cast<float>(s) * gain);
        }
    }
    if (fading && ramp.fadedOut >= MixerAudioDevice::kFadeOutFrames) ramp.faded.store(true);
}

void SDLCALL RampEffect(int, void* stream, int bytes, void* data) {
    auto& ramp = *static_cast<MixerAudioDevice::Ramp*>(data);
    if (ramp.sampleFormat == AUDIO_S16SYS) {
        ApplyRamp(ramp, static_cast<Sint16*>(stream), bytes / (2 * ramp.channels));
    } else if (ramp.sampleFormat == AUDIO_F32SYS) {
        ApplyRamp(ramp, static_cast<float*>(stream), bytes / (4 * ramp.channels));
    }
}

}  // namespace

MixerAudioDevice::MixerAudioDevice(ErrorLog& log, std::string contentFolder, int sampleFormat,
                                   int outputChannels)
    : log_(log), contentFolder_(std::move(contentFolder)) {
    // Ramps only where the samples are a kind the callback knows.
    const bool known = (sampleFormat == AUDIO_S16SYS || sampleFormat == AUDIO_F32SYS) && outputChannels > 0;
    for (Ramp& ramp : ramps_) {
        ramp.sampleFormat = known ? sampleFormat : 0;
        ramp.channels = outputChannels > 0 ? outputChannels : 2;
    }
}

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(ErrorLog& log, std::string contentFolder) {
    const auto silent = [&log](const char* what) {
        log.Error(std::string("no audio device (") + what + ": " + SDL_GetError() +
                  "); the game plays silently");
        return nullptr;
    };
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silent("audio");
    // 44.1 kHz stereo with a buffer of 1024 frames: about 23 ms from play to sound.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::unique_ptr<MixerAudioDevice> none = silent("mixer");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return none;
    }
    // The mixer marks a paused channel with the tick count of the pause, so a pause in SDL's first
    // millisecond (tick 0) would not hold.
    while (SDL_GetTicks64() == 0) SDL_Delay(1);
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(2 * kChannelCount);
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    return std::unique_ptr<MixerAudioDevice>(
        new MixerAudioDevice(log, std::move(contentFolder), format, channels));
}

MixerAudioDevice::~MixerAudioDevice() {
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerAudioDevice::DriverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

bool MixerAudioDevice::IsOpen(int channel) const {
    return channel >= 0 && channel < kChannelCount && open_[static_cast<size_t>(channel)];
}

int MixerAudioDevice::OpenChannel() {
    HaltFaded();
    for (int i = 0; i < kChannelCount; ++i) {
        if (!open_[static_cast<size_t>(i)]) {
            open_[static_cast<size_t>(i)] = true;
            active_[static_cast<size_t>(i)] = 0;
            stopped_[static_cast<size_t>(i)] = true;
            for (int m : {2 * i, 2 * i + 1}) {
                Mix_HaltChannel(m);
                Mix_Volume(m, MIX_MAX_VOLUME);
            }
            return i;
        }
    }
    return -1;
}

void MixerAudioDevice::CloseChannel(int channel) {
    if (!IsOpen(channel)) return;
    Mix_HaltChannel(2 * channel);
    Mix_HaltChannel(2 * channel + 1);
    open_[static_cast<size_t>(channel)] = false;
}

void MixerAudioDevice::FadeOut(int mixer) {
    if (Mix_Playing(mixer) == 0) return;
    Ramp& ramp = ramps_[static_cast<size_t>(mixer)];
    if (Mix_Paused(mixer) != 0 || ramp.sampleFormat == 0) {
        Mix_HaltChannel(mixer);
        return;
    }
    ramp.fadingOut.store(true);
}

void MixerAudioDevice::HaltFaded() {
    for (size_t m = 0; m < ramps_.size(); ++m) {
        if (ramps_[m].faded.load()) {
            Mix_HaltChannel(static_cast<int>(m));
            ramps_[m].faded.store(false);
        }
    }
}

Mix_Chunk* MixerAudioDevice::Chunk(const std::string& path) {
    if (const auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    // Clip paths come from content files: they may name files of the content folder only.
    if (!IsInsideFolderPath(path)) {
        log_.Error("audio clip '" + path + "': not a path inside the content folder");
    } else {
        const std::string file = contentFolder_ + "/" + path;
        chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) log_.Error("audio clip '" + path + "': " + Mix_GetError());
    }
    chunks_.emplace(path, chunk);
    return chunk;
}

void MixerAudioDevice::Play(int channel, const AudioClip& clip, float volume, bool loop) {
    if (!IsOpen(channel)) return;
    HaltFaded();
    // What plays fades out on its mixer channel; the new clip starts on the other one of the pair.
    FadeOut(Current(channel));
    stopped_[static_cast<size_t>(channel)] = true;
    Mix_Chunk* chunk = Chunk(clip.path);
    if (!chunk) return;
    active_[static_cast<size_t>(channel)] ^= 1;
    const int mixer = Current(channel);
    Mix_HaltChannel(mixer);  // a fade of the clip before last, if it is not over yet
    Ramp& ramp = ramps_[static_cast<size_t>(mixer)];
    ramp.rampedIn = 0;
    ramp.fadedOut = 0;
    ramp.fadingOut.store(false);
    ramp.faded.store(false);
    // Registering takes the mixer's lock, so its thread sees the ramp reset above. The mixer drops a
    // channel's effects when its clip ends or is halted: each play registers anew.
    if (ramp.sampleFormat != 0) Mix_RegisterEffect(mixer, &RampEffect, nullptr, &ramp);
    Mix_Volume(mixer, MixerVolume(volume));
    Mix_PlayChannel(mixer, chunk, loop ? -1 : 0);
    stopped_[static_cast<size_t>(channel)] = false;
}

void MixerAudioDevice::SetVolume(int channel, float volume) {
    if (IsOpen(channel)) Mix_Volume(Current(channel), MixerVolume(volume));
}

void MixerAudioDevice::Pause(int channel) {
    if (!IsOpen(channel) || stopped_[static_cast<size_t>(channel)]) return;
    if (Mix_Playing(Current(channel))) Mix_Pause(Current(channel));
}

void MixerAudioDevice::Resume(int channel) {
    if (IsOpen(channel) && !stopped_[static_cast<size_t>(channel)]) Mix_Resume(Current(channel));
}

void MixerAudioDevice::Stop(int channel) {
    if (!IsOpen(channel)) return;
    HaltFaded();
    if (!stopped_[static_cast<size_t>(channel)]) FadeOut(Current(channel));
    stopped_[static_cast<size_t>(channel)] = true;
}

bool MixerAudioDevice::IsPlaying(int channel) const {
    if (!IsOpen(channel) || stopped_[static_cast<size_t>(channel)]) return false;
    const int mixer = Current(channel);
    return Mix_Playing(mixer) != 0 && Mix_Paused(mixer) == 0;
}

float MixerAudioDevice::ChannelVolume(int channel) const {
    return IsOpen(channel) ? static_cast<float>(Mix_Volume(Current(channel), -1)) / MIX_MAX_VOLUME : 0.f;
}

}  // namespace engine
