// The sounds, the music and the win's haptic on the running game: which event plays what on which source,
// the settings read at the moment a sound starts, the music's track, its pauses for adverts.
#include "audio/sound_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "common/audio_journal.h"
#include "common/game_under_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The game with the audio journal listening from before start-up. Without levels unless asked: these
/// tests raise the level events themselves.
struct SoundGame {
    // Declared before audio, which takes a reference to this game's clock in its initializer, so
    // the order of the two members matters.
    GameUnderTest t;
    AudioJournal audio{t.world().Time()};

    explicit SoundGame(GameUnderTestOptions options = {.builtInSequence = LevelSequence{}},
                       const std::function<void(GameUnderTest&)>& beforeBoot = {})
        : t(Unbooted(std::move(options))) {
        // The observer goes in before Boot so that the music started during start-up is recorded.
        // beforeBoot runs on the built but unbooted game, the place to write saved settings that
        // start-up will read.
        t.world().SetAudioObserver(&audio);
        if (beforeBoot) beforeBoot(t);
        t.Boot();
        t.RunUntil([&] { return t.journal.Count("EventManager.OnGameLoaded") == 1; }, 60);
    }
    // Members are destroyed in reverse order, the journal before the game. Detaching it first
    // keeps the world from calling a journal that is already gone while the game shuts down.
    ~SoundGame() { t.world().SetAudioObserver(nullptr); }
    // Static because it runs in the initializer list, before any member exists. It turns boot off
    // whatever the caller asked for, since booting inside GameUnderTest's constructor would leave
    // no moment to attach the journal.
    static GameUnderTestOptions Unbooted(GameUnderTestOptions options) {
        options.boot = false;
        return options;
    }
    EventManager& hub() { return t.game().Events(); }
    DataManager& data() { return t.game().Data(); }
    // A running total, not the count since the last call: after a second win it reads 2.
    size_t Impacts() { return t.host().Haptics().Impacts().size(); }
};

TEST(SoundManager, StartUpMakesThreeSourcesAndStartsTheMusicWhenTheGameHasLoaded) {
    SoundGame g(GameUnderTestOptions{});  // the real levels: the first one starts
    ASSERT_TRUE(g.t.RunUntilLevelStarted(1));
    engine::SceneObject* holder = g.t.scene().Find("Sounds And Music");
    ASSERT_NE(holder, nullptr);
    std::vector<std::string> names;
    for (const auto& child : holder->Children()) names.push_back(child->Name());
    EXPECT_THAT(names, ElementsAre("Game Sounds", "UISounds", "MusicSource"));
    // The authored volumes of content/config/sound.json; only the music loops.
    const SoundConfig& config = g.t.game().Sound().sound;
    const struct {
        const char* path;
        float volume;
        bool loop;
    } sources[] = {{"Sounds And Music/Game Sounds", config.soundsVolume, false},
                   {"Sounds And Music/UISounds", config.uiVolume, false},
                   {"Sounds And Music/MusicSource", config.musicVolume, true}};
    for (const auto& s : sources) {
        const auto* source = g.t.scene().Find(s.path)->GetComponent<engine::AudioSource>();
        ASSERT_NE(source, nullptr) << s.path;
        EXPECT_FLOAT_EQ(source->volume, s.volume) << s.path;
        EXPECT_EQ(source->loop, s.loop) << s.path;
        EXPECT_FALSE(source->playOnAwake) << s.path;
    }
    EXPECT_LT(config.uiVolume, config.soundsVolume);
    // Once, in the frame start-up ended; the level's start finds it playing and leaves it.
    ASSERT_EQ(g.audio.entries.size(), 1u);
    // Equal frame numbers show that the music starts in the very frame of the load event, not one
    // frame later.
    EXPECT_EQ(g.audio.entries[0].frame, g.t.journal.Named("EventManager.OnGameLoaded")[0].frame);
    EXPECT_THAT(g.audio.Of("MusicSource"), ElementsAre("play music0"));
    EXPECT_TRUE(g.audio.entries[0].loop);
}

// Of the values tried only 0 gives music0; 1, 2 and -1 all give music1, so a number beyond the two
// tracks still yields music rather than silence.
TEST(SoundManager, TheRemoteConfigurationsMusicTrackChoosesTheTrack) {
    for (const auto& [track, clip] : std::vector<std::pair<int32_t, const char*>>{
             {0, "play music0"}, {1, "play music1"}, {2, "play music1"}, {-1, "play music1"}}) {
        SCOPED_TRACE(track);
        engine::SdkStandInConfig sdk = SdkReadyAtOnce();
        sdk.remoteConfig.music_track = track;
        SoundGame g({.sdk = sdk, .builtInSequence = LevelSequence{}});
        EXPECT_THAT(g.audio.Of("MusicSource"), ElementsAre(clip));
    }
}

TEST(SoundManager, EachEventPlaysItsClipOnItsSourceAndANewSoundCutsTheOnePlayingThere) {
    SoundGame g;
    // Drops the music's start-up entry, so that the empty MusicSource list at the end means none
    // of these events touched it.
    g.audio.Clear();
    LevelEvents& levels = *g.hub().levelEvents;
    levels.OnLevelWon.Raise();
    g.t.RunFrames(10);  // the win sound is still playing
    levels.OnLevelFinished.Raise();
    g.hub().effectsEvents->HintItemTouched.Raise();
    g.hub().effectsEvents->HintItemTouched.Raise();  // a quick run of bursts restarts the sound
    g.hub().uiEvents->OnUiClickedSound.Raise();
    // A replaced sound leaves no stop entry: the journal goes straight from play win to play
    // next_level, and the repeated hint shows as a second play.
    EXPECT_THAT(g.audio.Of("Game Sounds"),
                ElementsAre("play win", "play next_level", "play hint", "play hint"));
    EXPECT_THAT(g.audio.Of("UISounds"), ElementsAre("play click"));
    // The click has a source of its own: the hint sound plays on.
    EXPECT_TRUE(
        g.t.scene().Find("Sounds And Music/Game Sounds")->GetComponent<engine::AudioSource>()->IsPlaying());
    EXPECT_THAT(g.audio.Of("MusicSource"), IsEmpty());
}

TEST(SoundManager, WithSoundOffNothingSoundsAndTurningItOnAffectsTheNextSoundOnly) {
    SoundGame g;
    g.data().SetIsSoundOn(false);
    // Cleared after the setting is written, so the list below holds only what the four events
    // cause.
    g.audio.Clear();
    g.hub().levelEvents->OnLevelWon.Raise();
    g.hub().levelEvents->OnLevelFinished.Raise();
    g.hub().effectsEvents->HintItemTouched.Raise();
    g.hub().uiEvents->OnUiClickedSound.Raise();
    EXPECT_THAT(g.audio.entries, IsEmpty()) << "the music is the music setting's";
    g.data().SetIsSoundOn(true);
    EXPECT_THAT(g.audio.entries, IsEmpty()) << "nothing catches up";
    g.hub().uiEvents->OnUiClickedSound.Raise();
    EXPECT_THAT(g.audio.Of("UISounds"), ElementsAre("play click"));
}

TEST(SoundManager, TheMusicSettingStopsTheMusicAtOnceAndStartsItAgainFromTheTop) {
    SoundGame g(GameUnderTestOptions{});
    ASSERT_TRUE(g.t.RunUntilLevelStarted(1));
    g.data().SetIsMusicOn(false);
    EXPECT_THAT(g.audio.Of("MusicSource"), ElementsAre("play music0", "stop"));
    // A level start and the end of an advert both bring paused music back, so with the setting off
    // they must leave the source alone.
    g.hub().levelEvents->OnLevelStarted.Raise();
    g.hub().adEvents->OnInterstitialFinished.Raise();
    g.data().SetIsMusicOn(false);  // written again: nothing left to stop
    EXPECT_THAT(g.audio.Of("MusicSource"), ElementsAre("play music0", "stop"));
    g.data().SetIsMusicOn(true);
    g.data().SetIsMusicOn(true);  // already playing: undisturbed
    // Turning the setting on gives play, not resume: a stop gives up the position in the track,
    // while an advert's pause keeps it.
    EXPECT_THAT(g.audio.Of("MusicSource"), ElementsAre("play music0", "stop", "play music0"));
}

TEST(SoundManager, WithMusicOffAtStartNothingPlaysUntilTheSettingIsTurnedOnWhichStartsTheTrackAtOnce) {
    engine::SdkStandInConfig sdk = SdkReadyAtOnce();
    sdk.remoteConfig.music_track = 1;
    // The preference is written between construction and Boot, so the music is already off when
    // the game loads. Setting it through data() afterwards would leave a play entry in the
    // journal.
    SoundGame g({.sdk = sdk, .builtInSequence = LevelSequence{}},
                [](GameUnderTest& t) { t.prefs.SetInt("Music", 0); });
    g.t.RunFrames(10);
    g.hub().levelEvents->OnLevelStarted.Raise();
    g.hub().adEvents->OnInterstitialStarted.Raise();
    g.hub().adEvents->OnInterstitialFinished.Raise();
    g.hub().adEvents->OnHintRewardedReturnedTrue.Raise();
    // The journal is not cleared in this test, so this covers start-up as well as the events, and
    // shows that an advert's start records no pause when nothing is playing.
    EXPECT_THAT(g.audio.entries, IsEmpty());
    g.data().SetIsMusicOn(true);
    EXPECT_THAT(g.audio.Of("MusicSource"), ElementsAre("play music1"));
}

TEST(SoundManager, AnAdvertPausesTheMusicAndItsEndResumesIt) {
    struct Case {
        const char* starts;
        const char* ends;
    };
    const Case cases[] = {
        {"AdEvents.OnInterstitialStarted", "AdEvents.OnInterstitialFinished"},
        {"AdEvents.OnHintRewardVideoStarted", "AdEvents.OnHintRewardedReturnedTrue"},
        {"AdEvents.OnHintRewardVideoStarted", "AdEvents.OnHintRewardedReturnedFalse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.starts);
        // A new game for each pair, so each journal begins with its own play music0 and the same
        // three entries are expected every time.
        SoundGame g;
        AdEvents& ads = *g.hub().adEvents;
        // Turns the names in the table into raises. A name not listed here raises nothing, so a
        // new row with another event needs a line here too.
        const auto raise = [&](const std::string& name) {
            if (name == "AdEvents.OnInterstitialStarted") ads.OnInterstitialStarted.Raise();
            if (name == "AdEvents.OnInterstitialFinished") ads.OnInterstitialFinished.Raise();
            if (name == "AdEvents.OnHintRewardVideoStarted") ads.OnHintRewardVideoStarted.Raise();
            if (name == "AdEvents.OnHintRewardedReturnedTrue") ads.OnHintRewardedReturnedTrue.Raise();
            if (name == "AdEvents.OnHintRewardedReturnedFalse") ads.OnHintRewardedReturnedFalse.Raise();
        };
        g.t.RunFrames(30);
        raise(c.starts);
        g.t.RunFrames(120);
        raise(c.ends);
        raise(c.ends);  // playing again: undisturbed
        EXPECT_THAT(g.audio.Of("MusicSource"), ElementsAre("play music0", "pause", "resume music0"));
    }
}

TEST(SoundManager, APausedTrackGoesOnFromWhereItWasAndALevelStartWhilePausedResumesIt) {
    SoundGame g;
    auto& music = *g.t.scene().Find("Sounds And Music/MusicSource")->GetComponent<engine::AudioSource>();
    g.t.RunFrames(60);
    g.hub().adEvents->OnInterstitialStarted.Raise();
    EXPECT_FALSE(music.IsPlaying());
    g.t.RunFrames(600);
    // No advert end is raised, so the level start alone must lift the pause. The entry is resume,
    // not play, which is how the test tells going on from starting over.
    g.hub().levelEvents->OnLevelStarted.Raise();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_THAT(g.audio.Of("MusicSource"), ElementsAre("play music0", "pause", "resume music0"));
}

TEST(SoundManager, SourcesThatNoLongerExistMakeEveryOperationDoNothing) {
    SoundGame g;
    g.t.world().Destroy(*g.t.scene().Find("Sounds And Music"));
    g.t.RunFrames(1);
    // Cleared after the destruction, so a call journaled while the sources go away does not count
    // against the events below.
    g.audio.Clear();
    g.hub().levelEvents->OnLevelWon.Raise();
    g.hub().uiEvents->OnUiClickedSound.Raise();
    g.hub().adEvents->OnInterstitialStarted.Raise();
    g.hub().adEvents->OnInterstitialFinished.Raise();
    // Off and then on tries both the stop and the start of the track on a source that is gone.
    g.data().SetIsMusicOn(false);
    g.data().SetIsMusicOn(true);
    EXPECT_THAT(g.audio.entries, IsEmpty());
}

TEST(SoundManager, TheSoundToggleIsSilentSwitchingSoundOffAndClicksSwitchingItOn) {
    SoundGame g;
    ASSERT_TRUE(g.t.TapElement("SettingsButton"));
    g.t.RunFrames(30);
    EXPECT_THAT(g.audio.Of("UISounds"), ElementsAre("play click"));
    // The button's own click comes after its toggle: sound is off by then, and on again the second time.
    ASSERT_TRUE(g.t.TapElement("SoundButton"));
    EXPECT_FALSE(g.data().IsSoundOn());
    EXPECT_THAT(g.audio.Of("UISounds"), ElementsAre("play click"));
    ASSERT_TRUE(g.t.TapElement("SoundButton"));
    EXPECT_THAT(g.audio.Of("UISounds"), ElementsAre("play click", "play click"));
}

TEST(VibrationManager, AWonLevelGivesOneLightTapWhileVibrationIsOn) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        SoundGame g;
        g.data().SetIsVibroOn(on);
        g.hub().levelEvents->OnLevelWon.Raise();
        g.hub().levelEvents->OnLevelFinished.Raise();
        g.hub().vibrationEvents->DefaultVibro.Raise();  // has no effect
        // Three events but one impact: the finish that follows a win must not add a second tap.
        EXPECT_EQ(g.Impacts(), on ? 1u : 0u);
        g.hub().levelEvents->OnLevelWon.Raise();
        EXPECT_EQ(g.Impacts(), on ? 2u : 0u);
    }
}

}  // namespace
