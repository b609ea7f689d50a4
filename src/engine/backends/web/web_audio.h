// Sound and haptics through the page: each channel is one Web Audio source the page starts, pauses and
// stops (web/site/host.js decodes every clip once, from the content pack); a rumble is the Vibration API's
// vibrate() where the browser has it. Browsers start audio only after a touch: the page resumes its audio
// context on the first one, and what played before is silent, as on a muted device.
#pragma once

#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/haptics/haptics_plugin.h"

namespace engine {

class WebAudioDevice final : public AudioDevice {
public:
    static constexpr int kChannels = 32;

    int OpenChannel() override;
    void CloseChannel(int channel) override;
    void Play(int channel, const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(int channel, float volume) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;

private:
    bool IsOpen(int channel) const {
        return channel >= 0 && channel < kChannels && open_[static_cast<size_t>(channel)];
    }
    std::vector<bool> open_ = std::vector<bool>(kChannels, false);
};

class WebHapticDevice final : public HapticDevice {
public:
    void Rumble(float strength, int milliseconds) override;
};

}  // namespace engine
