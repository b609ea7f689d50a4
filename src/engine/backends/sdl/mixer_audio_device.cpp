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

}  // namespace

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
    Mix_AllocateChannels(kChannelCount);
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(log, std::move(contentFolder)));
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
    for (int i = 0; i < kChannelCount; ++i) {
        if (!open_[static_cast<size_t>(i)]) {
            open_[static_cast<size_t>(i)] = true;
            Mix_HaltChannel(i);
            Mix_Volume(i, MIX_MAX_VOLUME);
            return i;
        }
    }
    return -1;
}

void MixerAudioDevice::CloseChannel(int channel) {
    if (!IsOpen(channel)) return;
    Mix_HaltChannel(channel);
    open_[static_cast<size_t>(channel)] = false;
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
    Mix_HaltChannel(channel);
    Mix_Chunk* chunk = Chunk(clip.path);
    if (!chunk) return;
    Mix_Volume(channel, MixerVolume(volume));
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void MixerAudioDevice::SetVolume(int channel, float volume) {
    if (IsOpen(channel)) Mix_Volume(channel, MixerVolume(volume));
}

void MixerAudioDevice::Pause(int channel) {
    if (IsOpen(channel) && Mix_Playing(channel)) Mix_Pause(channel);
}

void MixerAudioDevice::Resume(int channel) {
    if (IsOpen(channel)) Mix_Resume(channel);
}

void MixerAudioDevice::Stop(int channel) {
    if (IsOpen(channel)) Mix_HaltChannel(channel);
}

bool MixerAudioDevice::IsPlaying(int channel) const {
    return IsOpen(channel) && Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0;
}

float MixerAudioDevice::ChannelVolume(int channel) const {
    return IsOpen(channel) ? static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME : 0.f;
}

}  // namespace engine
