/*
 * Checks sound and haptics without real output. HeadlessAudioDevice makes no sound but works out
 * from a clock whether a channel is playing and where it stands, and it keeps a history of plays.
 * AudioSource is run in a world with and without that device and must behave the same, as its
 * timing may not depend on a device. Other tests cover the observer that hears a source's calls,
 * reading a clip's length from its file, and the bounded records of plays and impacts.
 */
#include "platform/audio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/temp_store.h"
#include "common/test_world.h"
#include "engine/audio/audio_observer.h"
#include "engine/audio/clip_file.h"
#include "engine/audio/headless_audio_device.h"
#include "engine/haptics/haptics_plugin.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::HeadlessAudioDevice;
using engine::kNanosPerSecond;
using engine::Nanos;

TEST(HeadlessAudioDevice, ChannelsPlayForTheClipsLengthPauseHoldsAndLoopsGoOn) {
    // The device reads this variable through the lambda, so the test moves time by assigning to it
    // and no real time has to pass.
    Nanos now = 0;
    HeadlessAudioDevice device([&] { return now; }, 2);
    const AudioClip pop{"pop", "sounds/pop.ogg", 0.5f};
    const int a = device.OpenChannel();
    const int b = device.OpenChannel();
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    // Both channels are taken; -1 tells the caller that none is free.
    EXPECT_EQ(device.OpenChannel(), -1);

    device.Play(a, pop, 0.8f, false);
    device.Play(b, pop, 1.f, true);
    now = kNanosPerSecond / 10;
    device.Pause(a);
    // The 0.9 s spent paused must not count: the position stays at 0.1, and a paused channel is
    // not reported as playing.
    now = kNanosPerSecond;
    EXPECT_FALSE(device.IsPlaying(a));
    EXPECT_TRUE(device.IsPaused(a));
    EXPECT_DOUBLE_EQ(device.Position(a), 0.1);
    device.Resume(a);
    // 0.1 s before the pause and 0.39 s after it make 0.49 s, just short of the clip's 0.5 s.
    now += kNanosPerSecond * 39 / 100;
    EXPECT_TRUE(device.IsPlaying(a));
    now += kNanosPerSecond / 100;  // 0.5 s of playing in all
    EXPECT_FALSE(device.IsPlaying(a));
    EXPECT_TRUE(device.IsPlaying(b));
    EXPECT_DOUBLE_EQ(device.Position(b), 0.4);  // 1.4 s into a 0.5 s loop

    device.SetVolume(b, 0.3f);
    EXPECT_FLOAT_EQ(device.Volume(b), 0.3f);
    device.Stop(b);
    EXPECT_FALSE(device.IsPlaying(b));
    device.CloseChannel(b);
    device.Play(b, pop, 1.f, true);  // closed: ignored
    EXPECT_FALSE(device.IsPlaying(b));
    EXPECT_EQ(device.OpenChannelCount(), 1);

    // Only the first two plays are recorded. Resuming is not a play, and a play on a closed
    // channel leaves no entry.
    ASSERT_EQ(device.History().size(), 2u);
    EXPECT_EQ(device.History()[0].channel, a);
    EXPECT_EQ(device.History()[0].clip, "pop");
    EXPECT_FLOAT_EQ(device.History()[0].volume, 0.8f);
    EXPECT_TRUE(device.History()[1].loop);
}

/// A headless world with or without a sound device.
struct AudioWorld {
    engine::CapturingErrorLog log;
    engine::SeededRandom random{7};
    engine::Input input;
    HeadlessAudioDevice device;
    engine::World world;
    engine::HeadlessBackend backend;
    engine::FrameLoop loop{world, input, backend};

    // The clock lambda reads world, which is declared after device and so built later; it may be
    // called only once the world exists. The device object is there in either mode, but without
    // withDevice the world receives a null pointer and never learns of it.
    explicit AudioWorld(bool withDevice, int channels = 8)
        : device([this] { return world.Time().RealtimeNanos(); }, channels),
          world({&input, &log, &random, withDevice ? &device : nullptr}) {}
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame();
    }
    // The clip is made in memory with the length the test asks for, so the path is just text here.
    AudioSource& Source(float length) {
        auto& source = world.ActiveScene().CreateObject("Speaker").AddComponent<AudioSource>();
        source.clip = std::make_shared<AudioClip>(AudioClip{"chime", "sounds/chime.ogg", length});
        return source;
    }
};

// The parameter is true for a world with a device and false for one without.
class AudioSourceTest : public testing::TestWithParam<bool> {};

TEST_P(AudioSourceTest, PlaysForTheClipsLengthPausesAndLoopsTheSameWithOrWithoutADevice) {
    AudioWorld w(GetParam());
    AudioSource& source = w.Source(0.5f);
    w.RunFrames(1);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // 12 of the clip's 30 frames.
    w.RunFrames(12);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    // With these 18 held frames 30 have passed in all, so a pause that let time run on would leave
    // nothing to resume.
    w.RunFrames(18);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();  // resumes with 18 frames to go
    w.RunFrames(17);
    EXPECT_TRUE(source.IsPlaying());
    w.RunFrames(1);
    EXPECT_FALSE(source.IsPlaying());

    source.loop = true;
    source.Play();  // from the start, looping
    // More than three lengths of the clip, so only looping can keep it playing.
    w.RunFrames(100);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    // Pausing a stopped source must not mark it as held, or the next Play would try to resume.
    source.Pause();
    source.Play();  // stopped, so it starts over rather than resuming
    EXPECT_TRUE(source.IsPlaying());

    source.Stop();
    // Play without a clip does nothing; it neither fails nor counts as playing.
    source.clip = nullptr;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());

    if (GetParam()) {
        // The first play, the looping one and the one after Stop.
        ASSERT_EQ(w.device.History().size(), 3u);  // a resume is not a new play
        EXPECT_FALSE(w.device.History()[0].loop);
        EXPECT_TRUE(w.device.History()[1].loop);
    }
}

TEST_P(AudioSourceTest, PlayOnAwakeStartsItAndDisablingStopsIt) {
    AudioWorld w(GetParam());
    // Two seconds long, so it cannot run out during the test and only disabling can end it.
    AudioSource& source = w.Source(2.f);
    source.playOnAwake = true;
    w.RunFrames(1);
    EXPECT_TRUE(source.IsPlaying());
    source.Owner().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    // Enabling the object again does not repeat playOnAwake, so the source stays silent until
    // something calls Play.
    source.Owner().SetActive(true);
    EXPECT_FALSE(source.IsPlaying());  // Start came once
}

// Runs each parameterised test twice and gives the two runs readable names.
INSTANTIATE_TEST_SUITE_P(DeviceOrSilent, AudioSourceTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? "WithDevice" : "Silent";
                         });

TEST(AudioSourceDevice, VolumeChangesReachTheDeviceAndDestroyingGivesTheChannelBack) {
    AudioWorld w(true);
    AudioSource& source = w.Source(1.f);
    source.volume = 0.5f;
    w.RunFrames(1);
    source.Play();
    EXPECT_EQ(w.device.OpenChannelCount(), 1);
    EXPECT_FLOAT_EQ(w.device.Volume(0), 0.5f);
    // Changing the field does not touch the device by itself; the new volume is passed on in the
    // next frame.
    source.volume = 0.2f;
    w.RunFrames(1);
    EXPECT_FLOAT_EQ(w.device.Volume(0), 0.2f);
    w.world.Destroy(source.Owner());
    // Destroying takes a frame to go through, after which the source's channel is closed and can
    // be used again.
    w.RunFrames(1);
    EXPECT_EQ(w.device.OpenChannelCount(), 0);
}

TEST(AudioSourceDevice, WithoutAFreeChannelASourcePlaysSilently) {
    // The device is there but has no channels. The source keeps its own time, so a clip of 0.25 s
    // still ends after 15 frames, and the device records no play.
    AudioWorld w(true, 0);
    AudioSource& source = w.Source(0.25f);
    w.RunFrames(1);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    w.RunFrames(15);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(w.device.History().empty());
}

/// Every call a source reports, as "<object> <call> <clip> <volume>".
struct CallLog final : engine::AudioObserver {
    std::vector<std::string> lines;
    void OnAudioCall(const AudioSource& source, engine::AudioCall call) override {
        std::string line = source.Owner().Name() + " " + engine::AudioCallName(call);
        // Only these two calls carry a clip and a volume. Cutting the text to four characters
        // turns 0.600000 into 0.60.
        if (call == engine::AudioCall::Play || call == engine::AudioCall::Resume)
            line += " " + source.clip->name + " " + std::to_string(source.volume).substr(0, 4);
        lines.push_back(line);
    }
};

TEST_P(AudioSourceTest, TheObserverHearsWhatASourceDoesAndNotTheCallsThatChangeNothing) {
    AudioWorld w(GetParam());
    CallLog calls;
    // Attached before the source is created, so nothing it does can be missed.
    w.world.SetAudioObserver(&calls);
    AudioSource& source = w.Source(0.5f);
    source.volume = 0.6f;
    w.RunFrames(1);
    source.Stop();   // nothing to stop
    source.Pause();  // nothing sounding
    source.Play();
    source.Pause();
    source.Pause();   // already held
    source.Play();    // resumes
    // The clip lasts 30 frames, so it has ended by itself. That end is not reported, and the Pause
    // and Stop after it change nothing and are not reported either.
    w.RunFrames(40);  // the clip is over
    source.Pause();
    source.Stop();
    source.Play();
    source.Stop();
    source.Owner().SetActive(false);  // disabling stops, but there is nothing left to stop
    EXPECT_THAT(calls.lines,
                testing::ElementsAre("Speaker play chime 0.60", "Speaker pause", "Speaker resume chime 0.60",
                                     "Speaker play chime 0.60", "Speaker stop"));
    // The log is declared after the world and so destroyed before it; detaching it keeps the world
    // from holding a pointer to a dead observer while it is torn down.
    w.world.SetAudioObserver(nullptr);
}

TEST(AudioClipFile, AClipTakesItsLengthFromTheOggVorbisFile) {
    std::string error;
    const std::string content = std::string(INKLING_SOURCE_DIR) + "/content";
    // Track 0 is 32 bars of four beats at 84 beats a minute.
    const engine::AudioClipPtr music = engine::LoadClipFile(content, "sounds/music0.ogg", "music0", error);
    ASSERT_TRUE(music) << error;
    EXPECT_EQ(music->name, "music0");
    EXPECT_EQ(music->path, "sounds/music0.ogg");
    EXPECT_FLOAT_EQ(music->length, 32.f * 4.f * 60.f / 84.f);

    TempDir dir;
    std::ofstream(dir.File("noise.ogg")) << "not a vorbis stream";
    struct Case {
        const char* path;
        const char* reported;
    };
    // A missing file gives the same message as an unreadable one. Paths that leave the folder,
    // upwards or as absolute paths, are refused with a message of their own.
    const Case cases[] = {
        {"noise.ogg", "cannot be read as an Ogg Vorbis file"},
        {"missing.ogg", "cannot be read as an Ogg Vorbis file"},
        {"../noise.ogg", "not a path inside the content folder"},
        {"/etc/hostname", "not a path inside the content folder"},
    };
    for (const Case& c : cases) {
        // Emptied each time, so a message left from the case before cannot satisfy the search
        // below.
        error.clear();
        EXPECT_FALSE(engine::LoadClipFile(dir.path.string(), c.path, "x", error)) << c.path;
        EXPECT_NE(error.find(c.reported), std::string::npos) << error;
    }
}

TEST(HapticsPlugin, EveryImpactIsRecordedToldAndFeltWhereADeviceRumbles) {
    // Keeps the strength and duration of each rumble, so the test can compare what reached the
    // device.
    struct Motor final : engine::HapticDevice {
        std::vector<std::pair<float, int>> rumbles;
        void Rumble(float strength, int ms) override { rumbles.emplace_back(strength, ms); }
    };
    struct Listener final : engine::HapticsObserver {
        std::vector<std::string> kinds;
        void OnHapticImpact(const char* kind) override { kinds.emplace_back(kind); }
    };
    TestWorld t;
    Motor motor;
    Listener listener;
    engine::HapticsPlugin felt(t.world.Time(), &motor);
    engine::HapticsPlugin recorded(t.world.Time(), nullptr);  // headless, or no device on the machine
    // Only the first plugin has an observer, so the impact of the second must not show up in the
    // listener's list.
    felt.SetObserver(&listener);
    t.RunFrames(3);
    felt.LightImpact();
    recorded.LightImpact();
    t.RunFrames(2);
    felt.LightImpact();
    ASSERT_EQ(felt.Impacts().size(), 2u);
    // Two frames were run between the impacts, and the second happened in the frame that is still
    // current.
    EXPECT_EQ(felt.Impacts()[0].frame, t.world.Time().FrameCount() - 2);
    EXPECT_EQ(felt.Impacts()[1].frame, t.world.Time().FrameCount());
    // Without a device nothing can be felt, but the impact is recorded all the same.
    EXPECT_EQ(recorded.Impacts().size(), 1u);
    EXPECT_THAT(listener.kinds, testing::ElementsAre("light", "light"));
    EXPECT_THAT(
        motor.rumbles,
        testing::ElementsAre(
            std::pair{engine::HapticsPlugin::kLightStrength, engine::HapticsPlugin::kLightMilliseconds},
            std::pair{engine::HapticsPlugin::kLightStrength, engine::HapticsPlugin::kLightMilliseconds}));
}

// A run of any length (100,000 levels) keeps a bounded record: the latest calls, oldest first.
TEST(HeadlessAudioDevice, TheRecordsOfPlaysAndImpactsKeepTheLatestCallsOnly) {
    Nanos now = 0;
    HeadlessAudioDevice device([&] { return now; }, 1);
    const int channel = device.OpenChannel();
    const AudioClip pop{"pop", "sounds/pop.ogg", 0.5f};
    constexpr size_t kept = HeadlessAudioDevice::kKeptHistory;
    // Three plays more than are kept, each stamped with its index as the time. Times 0, 1 and 2
    // drop out, so the oldest entry is 3 and the newest is kept + 2.
    for (size_t i = 0; i < kept + 3; ++i) {
        now = static_cast<Nanos>(i);
        device.Play(channel, pop, 1.f, false);
    }
    ASSERT_EQ(device.History().size(), kept);
    EXPECT_EQ(device.History().front().at, 3);
    EXPECT_EQ(device.History().back().at, static_cast<Nanos>(kept + 2));

    TestWorld t;
    engine::HapticsPlugin haptics(t.world.Time(), nullptr);
    for (size_t i = 0; i < engine::HapticsPlugin::kKeptImpacts + 3; ++i) {
        haptics.LightImpact();
        t.RunFrames(1);
    }
    ASSERT_EQ(haptics.Impacts().size(), engine::HapticsPlugin::kKeptImpacts);
    // One impact per frame, so the kept entries cover consecutive frames and the first and last
    // lie one less than their number apart.
    EXPECT_EQ(haptics.Impacts().back().frame - haptics.Impacts().front().frame,
              static_cast<int64_t>(engine::HapticsPlugin::kKeptImpacts) - 1);
    // The loop runs a frame after the last impact too, so that impact lies one frame back.
    EXPECT_EQ(haptics.Impacts().back().frame, t.world.Time().FrameCount() - 1);
}

}  // namespace
