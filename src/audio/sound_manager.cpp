/*
 * Ties game events to three audio sources. Init takes the clips, picks the music track, builds the
 * sources and then subscribes the handlers. Effects pass through PlaySound, which checks the sound
 * setting; music passes through BackgroundMusic, which checks the music setting and leaves a
 * playing track alone, so many events can share it to start or resume the music.
 */
#include "audio/sound_manager.h"

#include "core/data_manager.h"
#include "core/event_manager.h"
#include "levels/config_manager.h"

void SoundManager::Init() {
    winClip = sound.winSound;
    failClip = sound.failSound;
    uIClip = sound.UISound;
    nextLevelClip = sound.nextLevelSound;
    // Track 0 selects backgroundMusic and every other value selects backgroundMusicVarn1. The
    // choice is made once, here.
    musicClip = configManager.MusicTrack() == 0 ? sound.backgroundMusic : sound.backgroundMusicVarn1;
    hintClip = sound.hintClip;

    // The holder has to exist before the first CreateSource call, which attaches its child object
    // to it.
    engine::SceneObject& holder = world.ActiveScene().CreateObject("Sounds And Music");
    soundMusicHolder = &holder;
    // The volumes are set here once and never changed.
    soundSource = &CreateSource("Game Sounds", sound.soundsVolume, false);
    soundObject = &soundSource->Owner();
    soundSourceForUi = &CreateSource("UISounds", sound.uiVolume, false);
    soundObjectForUi = &soundSourceForUi->Owner();
    soundSourceForMusic = &CreateSource("MusicSource", sound.musicVolume, true);
    soundObjectMusic = &soundSourceForMusic->Owner();

    // Subscribing comes last, so a handler finds its source and clip already set.
    eventManager.OnGameLoaded.Subscribe<&SoundManager::BackgroundMusic>(*this);
    eventManager.settingsEvents->MusicStateChanged.Subscribe<&SoundManager::MusicStateChanged>(*this);
    LevelEvents& levels = *eventManager.levelEvents;
    levels.OnLevelWon.Subscribe<&SoundManager::WinSound>(*this);
    levels.OnLevelFinished.Subscribe<&SoundManager::NextLevelSound>(*this);
    eventManager.effectsEvents->HintItemTouched.Subscribe<&SoundManager::HintSound>(*this);
    eventManager.uiEvents->OnUiClickedSound.Subscribe<&SoundManager::UiSound>(*this);
    AdEvents& ads = *eventManager.adEvents;
    // Both reward outcomes and the end of an interstitial undo the pause. They go through
    // BackgroundMusic, so music the player has switched off stays silent after an advert.
    ads.OnHintRewardVideoStarted.Subscribe<&SoundManager::PauseMusic>(*this);
    ads.OnHintRewardedReturnedFalse.Subscribe<&SoundManager::BackgroundMusic>(*this);
    ads.OnHintRewardedReturnedTrue.Subscribe<&SoundManager::BackgroundMusic>(*this);
    ads.OnInterstitialStarted.Subscribe<&SoundManager::PauseMusic>(*this);
    ads.OnInterstitialFinished.Subscribe<&SoundManager::BackgroundMusic>(*this);
    levels.OnLevelStarted.Subscribe<&SoundManager::BackgroundMusic>(*this);
}

engine::AudioSource& SoundManager::CreateSource(const char* name, float volume, bool loop) {
    auto& source = soundMusicHolder->CreateChild(name).AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.volume = volume;
    source.loop = loop;
    return source;
}

void SoundManager::PlaySound(const engine::Ref<engine::AudioSource>& source,
                             const engine::AudioClipPtr& clip) {
    // The check comes before the clip is replaced, so a refused sound leaves the source as it was.
    if (!dataManager.IsSoundOn() || !source) return;
    // One clip at a time per source: a new sound cuts off the one playing there.
    source->clip = clip;
    source->Play();
}

void SoundManager::BackgroundMusic() {
    // The IsPlaying test keeps a level start from restarting a track that is already sounding.
    if (!dataManager.IsMusicOn() || !soundSourceForMusic || soundSourceForMusic->IsPlaying()) return;
    // A paused track goes on from where it was (the audio source resumes the same clip).
    soundSourceForMusic->clip = musicClip;
    soundSourceForMusic->Play();
}

void SoundManager::MusicStateChanged() {
    if (dataManager.IsMusicOn()) {
        BackgroundMusic();
    } else if (soundSourceForMusic) {
        soundSourceForMusic->Stop();
    }
}

void SoundManager::PauseMusic() {
    // Whatever the settings: a source that does not sound ignores it.
    if (soundSourceForMusic) soundSourceForMusic->Pause();
}
