#include "platform/audio.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/test_world.h"
#include "engine/audio/headless_audio_device.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::HeadlessAudioDevice;
using engine::kNanosPerSecond;
using engine::Nanos;

TEST(HeadlessAudioDevice, ChannelsPlayForTheClipsLengthPauseHoldsAndLoopsGoOn) {
    Nanos now = 0;
    HeadlessAudioDevice device([&] { return now; }, 2);
    const AudioClip pop{"pop", "sounds/pop.ogg", 0.5f};
    const int a = device.OpenChannel();
    const int b = device.OpenChannel();
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_EQ(device.OpenChannel(), -1);

    device.Play(a, pop, 0.8f, false);
    device.Play(b, pop, 1.f, true);
    now = kNanosPerSecond / 10;
    device.Pause(a);
    now = kNanosPerSecond;
    EXPECT_FALSE(device.IsPlaying(a));
    EXPECT_TRUE(device.IsPaused(a));
    EXPECT_DOUBLE_EQ(device.Position(a), 0.1);
    device.Resume(a);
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

    explicit AudioWorld(bool withDevice, int channels = 8)
        : device([this] { return world.Time().RealtimeNanos(); }, channels),
          world({&input, &log, &random, withDevice ? &device : nullptr}) {}
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame();
    }
    AudioSource& Source(float length) {
        auto& source = world.ActiveScene().CreateObject("Speaker").AddComponent<AudioSource>();
        source.clip = std::make_shared<AudioClip>(AudioClip{"chime", "sounds/chime.ogg", length});
        return source;
    }
};

class AudioSourceTest : public testing::TestWithParam<bool> {};

TEST_P(AudioSourceTest, PlaysForTheClipsLengthPausesAndLoopsTheSameWithOrWithoutADevice) {
    AudioWorld w(GetParam());
    AudioSource& source = w.Source(0.5f);
    w.RunFrames(1);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    w.RunFrames(12);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    w.RunFrames(18);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();  // resumes with 18 frames to go
    w.RunFrames(17);
    EXPECT_TRUE(source.IsPlaying());
    w.RunFrames(1);
    EXPECT_FALSE(source.IsPlaying());

    source.loop = true;
    source.Play();  // from the start, looping
    w.RunFrames(100);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    source.Pause();
    source.Play();  // stopped, so it starts over rather than resuming
    EXPECT_TRUE(source.IsPlaying());

    source.Stop();
    source.clip = nullptr;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());

    if (GetParam()) {
        ASSERT_EQ(w.device.History().size(), 3u);  // a resume is not a new play
        EXPECT_FALSE(w.device.History()[0].loop);
        EXPECT_TRUE(w.device.History()[1].loop);
    }
}

TEST_P(AudioSourceTest, PlayOnAwakeStartsItAndDisablingStopsIt) {
    AudioWorld w(GetParam());
    AudioSource& source = w.Source(2.f);
    source.playOnAwake = true;
    w.RunFrames(1);
    EXPECT_TRUE(source.IsPlaying());
    source.Owner().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    source.Owner().SetActive(true);
    EXPECT_FALSE(source.IsPlaying());  // Start came once
}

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
    source.volume = 0.2f;
    w.RunFrames(1);
    EXPECT_FLOAT_EQ(w.device.Volume(0), 0.2f);
    w.world.Destroy(source.Owner());
    w.RunFrames(1);
    EXPECT_EQ(w.device.OpenChannelCount(), 0);
}

TEST(AudioSourceDevice, WithoutAFreeChannelASourcePlaysSilently) {
    AudioWorld w(true, 0);
    AudioSource& source = w.Source(0.25f);
    w.RunFrames(1);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    w.RunFrames(15);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(w.device.History().empty());
}

}  // namespace
