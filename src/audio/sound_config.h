// The clips and volumes of the game's sounds, as authored (content/config/sound.json).
#pragma once

#include "platform/audio.h"

struct SoundConfig {
    /// Played when a level is won.
    engine::AudioClipPtr winSound;
    /// Loaded with the others; no event plays it.
    engine::AudioClipPtr failSound;
    /// Played on UI button clicks.
    engine::AudioClipPtr UISound;
    /// Played when a level is finished.
    engine::AudioClipPtr nextLevelSound;
    /// Played when a hint item bursts.
    engine::AudioClipPtr hintClip;
    /// Music track 0.
    engine::AudioClipPtr backgroundMusic;
    /// The other music track.
    engine::AudioClipPtr backgroundMusicVarn1;
    /// Volumes of the game-sound, UI-sound and music sources.
    float soundsVolume = 1.f;
    float uiVolume = 1.f;
    float musicVolume = 1.f;
};
