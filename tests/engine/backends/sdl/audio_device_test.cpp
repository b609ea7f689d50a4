// The mixer device on SDL's dummy audio driver (set for every test): channels, clips from the content
// folder, and a run with no device at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "common/temp_store.h"
#include "engine/audio/clip_file.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/backends/sdl/mixer_audio_device.h"
#include "engine/backends/sdl/sdl_haptic_device.h"
#include "engine/core/frame_loop.h"
#include "engine/system/seeded_random.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/scene.h"

namespace {

using engine::AudioClip;
using engine::MixerAudioDevice;

// A mono 16-bit WAV file of a quiet tone.
void WriteWav(const std::string& file, double seconds) {
    constexpr uint32_t kRate = 22050;
    // Rounded down to whole samples: 0.1 s gives 2205, 0.05 s gives 1102.
    const auto samples = static_cast<uint32_t>(seconds * kRate);
    std::ofstream out(file, std::ios::binary);
    // Writes the bytes as they lie in memory. WAV fields are little-endian, so the file is valid
    // only when written on a little-endian machine.
    const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 36 bytes of headers plus two bytes per sample,
    // so 36 + 4410 = 4446 for the 0.1 s clip.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    // A sawtooth that climbs from 0 to 49 * 40 = 1960, about 6% of full scale, and starts over
    // every 50 samples, which makes 22050 / 50 = 441 Hz.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 50) * 40));
}

// Polls `pred` every 5 ms until it holds or the time is up, so a test waits little longer than it
// must.
template <class Pred>
bool WithinSeconds(double seconds, Pred pred) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A last look, for a condition that came true during the final sleep.
    return pred();
}

// Members are destroyed in reverse order, so the device goes first, while the log it was opened
// with still exists. `device` is null when opening failed, so each test asserts it before use.
struct Sounds {
    TempDir content;
    engine::CapturingErrorLog log;
    std::unique_ptr<MixerAudioDevice> device;
    Sounds() {
        std::filesystem::create_directories(content.path / "sounds");
        WriteWav(content.File("sounds/blip.wav"), 0.1);
        WriteWav(content.File("sounds/hum.wav"), 0.05);
        device = MixerAudioDevice::Open(log, content.path.string());
    }
};

TEST(MixerAudioDevice, PlaysPausesResumesStopsAndFinishesClipsFromTheContentFolder) {
    Sounds s;
    ASSERT_TRUE(s.device) << (s.log.Lines().empty() ? "" : s.log.Lines().front());
    EXPECT_EQ(s.device->DriverName(), "dummy");
    MixerAudioDevice& d = *s.device;
    const AudioClip blip{"blip", "sounds/blip.wav", 0.1f};
    const AudioClip hum{"hum", "sounds/hum.wav", 0.05f};
    const int a = d.OpenChannel();
    const int b = d.OpenChannel();
    ASSERT_GE(a, 0);
    ASSERT_NE(a, b);

    d.Play(a, blip, 0.5f, false);
    EXPECT_TRUE(d.IsPlaying(a));
    EXPECT_NEAR(d.ChannelVolume(a), 0.5f, 0.01f);
    d.Pause(a);
    EXPECT_FALSE(d.IsPlaying(a));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // longer than the clip: held, not over
    d.Resume(a);
    EXPECT_TRUE(d.IsPlaying(a));
    d.SetVolume(a, 2.f);  // clamped
    EXPECT_FLOAT_EQ(d.ChannelVolume(a), 1.f);
    EXPECT_TRUE(WithinSeconds(3.0, [&] { return !d.IsPlaying(a); })) << "a 0.1 s clip never finished";

    d.Play(b, hum, 1.f, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));  // five times the clip
    EXPECT_TRUE(d.IsPlaying(b)) << "a looping clip stopped";
    d.Stop(b);
    EXPECT_FALSE(d.IsPlaying(b));

    d.CloseChannel(b);
    d.Play(b, hum, 1.f, true);  // closed: ignored
    EXPECT_FALSE(d.IsPlaying(b));
    // The message after << is evaluated only when the expectation fails, and then there is a line
    // for front() to return.
    EXPECT_TRUE(s.log.Lines().empty()) << s.log.Lines().front();
}

TEST(MixerAudioDevice, ClipsThatCannotBeReadOrLeaveTheContentFolderAreReportedOnceAndPlayNothing) {
    Sounds s;
    ASSERT_TRUE(s.device);
    // The file really exists, so the cases that point to it cannot fail merely because nothing is
    // there.
    WriteWav((s.content.path.parent_path() / "outside.wav").string(), 0.1);  // beside the content folder
    const int channel = s.device->OpenChannel();
    struct Case {
        const char* path;
        const char* reported;
    };
    // The first path stays inside the folder but names no file, so the path itself is reported.
    // The others are refused for leaving it: by climbing at once, by being absolute, and by
    // entering sounds/ and climbing two levels, which ends beside the content folder.
    const Case cases[] = {
        {"sounds/missing.wav", "sounds/missing.wav"},
        {"../outside.wav", "not a path inside the content folder"},
        {"/etc/hostname", "not a path inside the content folder"},
        {"sounds/../../outside.wav", "not a path inside the content folder"},
    };
    for (const Case& c : cases) {
        s.log.Clear();
        const AudioClip clip{"x", c.path, 1.f};
        s.device->Play(channel, clip, 1.f, false);
        s.device->Play(channel, clip, 1.f, false);
        EXPECT_FALSE(s.device->IsPlaying(channel)) << c.path;
        EXPECT_EQ(s.log.Lines().size(), 1u) << c.path;
        EXPECT_EQ(s.log.Count(c.reported), 1u) << c.path;
    }
    // It lies outside the temporary folder, so it is removed separately.
    std::filesystem::remove(s.content.path.parent_path() / "outside.wav");
}

TEST(MixerAudioDevice, AudioSourcesSoundThroughIt) {
    Sounds s;
    ASSERT_TRUE(s.device);
    engine::SeededRandom random{7};
    engine::Input input;
    engine::World world({&input, &s.log, &random, s.device.get()});
    engine::HeadlessBackend backend;
    engine::FrameLoop loop(world, input, backend);
    auto& source = world.ActiveScene().CreateObject("Speaker").AddComponent<engine::AudioSource>();
    source.clip = std::make_shared<AudioClip>(AudioClip{"blip", "sounds/blip.wav", 0.1f});
    source.volume = 0.25f;
    loop.RunFrame();
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    loop.RunFrame();
    // The test takes the source's channel to be 0, the first one opened on this fresh device. The
    // range around 0.25 shows that the source's volume got through to the device.
    EXPECT_TRUE(s.device->ChannelVolume(0) > 0.2f && s.device->ChannelVolume(0) < 0.3f);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    source.Play();  // resumes
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST(MixerAudioDevice, WithoutADeviceTheGameGoesOnSilentWithOneLine) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may change the string that getenv points to; afterwards `before` is
    // only compared with null.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::CapturingErrorLog log;
    const auto device = MixerAudioDevice::Open(log, ".");
    // Restored before an assertion can leave the test, since other tests depend on this variable.
    // One that was not set before is removed again.
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(device);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("the game plays silently"), 1u);
}

// A mono 16-bit 44.1 kHz WAV file holding `level` (-1..1) throughout: the worst case for a click, a clip
// that starts, or is cut off, far from zero.
void WriteLevelWav(const std::string& file, double seconds, double level) {
    constexpr uint32_t kRate = 44100;
    const auto samples = static_cast<uint32_t>(seconds * kRate);
    std::ofstream out(file, std::ios::binary);
    const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    // Truncated towards zero: 0.5 becomes 16383 and -0.5 becomes -16383. The cast to uint16_t
    // below keeps the two's complement bit pattern, so negative samples survive it.
    const auto value = static_cast<int16_t>(level * 32767.0);
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>(value));
}

TEST(MixerAudioDevice, AClipRampsInAndOneCutOffOrStoppedFadesOutSoNothingClicks) {
    TempDir content;
    std::filesystem::create_directories(content.path / "sounds");
    // Each clip lasts a second, far beyond the 150 ms it gets, so both are cut off while sounding
    // and not at their natural end.
    WriteLevelWav(content.File("sounds/up.wav"), 1.0, 0.5);
    WriteLevelWav(content.File("sounds/down.wav"), 1.0, -0.5);
    // SDL's disk driver writes what the device would play to a file: 16-bit stereo at 44.1 kHz.
    const std::string output = content.File("played.raw");
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const std::string savedDriver = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    {
        // The device lives in this block so that it is gone before its output is read back.
        engine::CapturingErrorLog log;
        auto device = MixerAudioDevice::Open(log, content.path.string());
        ASSERT_TRUE(device);
        const int channel = device->OpenChannel();
        device->Play(channel, AudioClip{"up", "sounds/up.wav", 1.f}, 1.f, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        device->Play(channel, AudioClip{"down", "sounds/down.wav", 1.f}, 1.f, false);  // cuts "up" off
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        device->Stop(channel);
        // The channel must count as stopped at once, even if the fade-out is still sounding; the
        // sleep that follows leaves time for the fade and the silence behind it to be written.
        EXPECT_FALSE(device->IsPlaying(channel));
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
    unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(output, std::ios::binary);
    std::vector<int16_t> played;
    for (int16_t s; in.read(reinterpret_cast<char*>(&s), sizeof s);) played.push_back(s);
    ASSERT_GT(played.size(), 44100u / 4) << "the device played a quarter of a second at least";
    int lowest = 0, highest = 0, largestStep = 0;
    // Left and right samples alternate, so the loop goes in twos; it begins at 2 because each step
    // is measured against played[i - 2].
    for (size_t i = 2; i < played.size(); i += 2) {  // the left channel
        lowest = std::min<int>(lowest, played[i]);
        highest = std::max<int>(highest, played[i]);
        // The bound of 330 checked below means that the swing from 16383 to -16383, 32766 in all,
        // has to be spread over at least 100 samples, a little over 2 ms.
        largestStep = std::max(largestStep, std::abs(played[i] - played[i - 2]));
    }
    EXPECT_GT(highest, 15000) << "the first clip was heard";
    EXPECT_LT(lowest, -15000) << "the second clip was heard";
    // Without the ramps the start jumps by half the range and the cut by all of it; with them no step
    // between neighbouring samples is above 1% of the range.
    EXPECT_LT(largestStep, 330) << largestStep;
    EXPECT_EQ(played.back(), 0) << "silent after the stop";
}

TEST(MixerAudioDevice, TheGamesOggVorbisClipsPlayAndTheMusicLoops) {
    engine::CapturingErrorLog log;
    const std::string content = std::string(INKLING_SOURCE_DIR) + "/content";
    const auto device = MixerAudioDevice::Open(log, content);
    ASSERT_TRUE(device);
    std::string error;
    const auto click = engine::LoadClipFile(content, "sounds/click.ogg", "click", error);
    const auto music = engine::LoadClipFile(content, "sounds/music1.ogg", "music1", error);
    ASSERT_TRUE(click && music) << error;
    const int sounds = device->OpenChannel();
    const int loop = device->OpenChannel();
    // Taken before either Play, so the measured time is never less than the time the click has
    // been playing.
    const auto started = std::chrono::steady_clock::now();
    device->Play(sounds, *click, 1.f, false);
    device->Play(loop, *music, 0.6f, true);
    // On a loaded machine the 0.1 s click may be over before this line runs.
    const bool clickOver = std::chrono::steady_clock::now() - started > std::chrono::milliseconds(90);
    EXPECT_TRUE(device->IsPlaying(sounds) || clickOver);
    EXPECT_TRUE(device->IsPlaying(loop));
    EXPECT_TRUE(WithinSeconds(3.0, [&] { return !device->IsPlaying(sounds); })) << "the 0.1 s click went on";
    EXPECT_TRUE(device->IsPlaying(loop));
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST(SdlHapticDevice, WithoutAnythingThatRumblesWinsDoNotVibrateWithOneLine) {
    // The test machine has no haptic device or game controller (and SDL's dummy drivers offer none).
    engine::CapturingErrorLog log;
    const auto device = engine::SdlHapticDevice::Open(log);
    // A machine that does have a device cannot show the silent path, so the test is skipped there,
    // not failed.
    if (device) GTEST_SKIP() << "this machine has a rumble device";
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("wins do not vibrate"), 1u);
}

}  // namespace
