// The game's sounds: a win, the move to the next level, a hint item's burst and UI clicks on their events,
// and one looping music track chosen by the remote configuration, paused while an advert plays.
//
// Three sources under "Sounds And Music": "Game Sounds" (win, next level, hint; a new sound cuts the one
// playing), "UISounds" (clicks, which never cut game sounds) and "MusicSource" (looping). The player's
// settings are read when a sound or the music is about to start, so a changed setting applies to the next
// one; only the music setting is also obeyed at once (SettingsEvents.MusicStateChanged).
#pragma once

#include "audio/sound_config.h"
#include "platform/audio.h"
#include "platform/scene.h"

class ConfigManager;
class DataManager;
class EventManager;

class SoundManager {
public:
    struct Wiring {
        EventManager& eventManager;
        /// Gives the music track (MusicTrack).
        ConfigManager& configManager;
        DataManager& dataManager;
        const SoundConfig& sound;
        /// Where the source objects are created (the scene active at start-up).
        engine::World& world;
    };
    explicit SoundManager(const Wiring& wiring)
        : eventManager(wiring.eventManager),
          configManager(wiring.configManager),
          dataManager(wiring.dataManager),
          sound(wiring.sound),
          world(wiring.world) {}
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    EventManager& eventManager;
    ConfigManager& configManager;
    DataManager& dataManager;
    const SoundConfig& sound;
    engine::World& world;

    /// "Sounds And Music" and its three children, created by Init.
    engine::Ref<engine::SceneObject> soundMusicHolder;
    engine::Ref<engine::SceneObject> soundObject;
    engine::Ref<engine::SceneObject> soundObjectForUi;
    engine::Ref<engine::SceneObject> soundObjectMusic;
    engine::Ref<engine::AudioSource> soundSource;
    engine::Ref<engine::AudioSource> soundSourceForUi;
    engine::Ref<engine::AudioSource> soundSourceForMusic;

    /// The configuration's clips, taken by Init; musicClip is the chosen track.
    engine::AudioClipPtr winClip;
    engine::AudioClipPtr failClip;
    engine::AudioClipPtr uIClip;
    engine::AudioClipPtr hintClip;
    engine::AudioClipPtr nextLevelClip;
    engine::AudioClipPtr musicClip;

    /// Called once by start-up, right after the UI service.
    void Init();

private:
    engine::AudioSource& CreateSource(const char* name, float volume, bool loop);
    void PlaySound(const engine::Ref<engine::AudioSource>& source, const engine::AudioClipPtr& clip);
    void BackgroundMusic();
    void MusicStateChanged();
    void WinSound() { PlaySound(soundSource, winClip); }
    void NextLevelSound() { PlaySound(soundSource, nextLevelClip); }
    void HintSound() { PlaySound(soundSource, hintClip); }
    void UiSound() { PlaySound(soundSourceForUi, uIClip); }
    void PauseMusic();
};
