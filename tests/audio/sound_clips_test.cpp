// The game's clips: what the sound tool renders, and the files it wrote into content/sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "clips.h"
#include "ogg_vorbis.h"

namespace {

// Each clip is rendered once for the whole test run: the music takes seconds.
const sounds::Buffer& Rendered(const std::string& name) {
    static std::map<std::string, sounds::Buffer> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, sounds::RenderClip(name)).first;
    return it->second;
}

std::string ContentFile(const std::string& name) {
    return std::string(INKLING_SOURCE_DIR) + "/content/sounds/" + name + ".ogg";
}

TEST(SoundClips, EveryClipIsMasteredUnderTheCeilingAtItsLevelAndLength) {
    for (const sounds::ClipInfo& clip : sounds::Clips()) {
        SCOPED_TRACE(clip.name);
        const sounds::Buffer& b = Rendered(clip.name);
        const sounds::Figures f = sounds::Measure(b);
        EXPECT_LE(f.peakDb, sounds::kMasterCeilingDb);
        if (clip.loops) {
            EXPECT_EQ(b.channels, 2);
            EXPECT_GE(f.seconds, 60.0);
            EXPECT_LE(f.seconds, 120.0);
            EXPECT_NEAR(f.rmsDb, sounds::kMusicRmsDb, 0.05);
        } else {
            EXPECT_EQ(b.channels, 1);
            EXPECT_GT(f.seconds, 0.05);
            EXPECT_LE(f.seconds, 2.0) << "a one-shot stays short";
            EXPECT_NEAR(f.rmsPeakDb, sounds::kOneShotRmsPeakDb, 0.05);
            EXPECT_LT(std::fabs(b.samples.back()), 1e-4f) << "it ends in silence, not in a cut";
        }
    }
}

TEST(SoundClips, TheMusicLoopsWithoutASeam) {
    for (const char* name : {"music0", "music1"}) {
        SCOPED_TRACE(name);
        const sounds::Figures f = sounds::Measure(Rendered(name));
        // From the last frame to the first is a step like its neighbours, and the music does not drop out
        // there: the notes and the room ringing at the end carry on into the start.
        EXPECT_LE(f.seamStep, f.nearSeamStep);
        EXPECT_GT(f.seamQuietestDb, sounds::kMusicRmsDb - 12.0);
    }
}

double Correlation(const std::vector<float>& a, const std::vector<float>& b) {
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (size_t i = 0; i < a.size(); ++i) {
        const double x = static_cast<double>(a[i]), y = static_cast<double>(b[i]);
        ab += x * y;
        aa += x * x;
        bb += y * y;
    }
    return ab / std::sqrt(aa * bb);
}

// A loop is seamless because everything rings round its end into its start: the notes and the effects.
TEST(SoundSynth, ALoopCarriesNotesAndEffectsPastItsEndIntoItsStart) {
    const int64_t n = sounds::Frames(2.0);
    const double hz = sounds::NoteHz(69);
    // A note started 0.5 s before the end of a 2 s loop sounds as the same note would across two loops.
    sounds::Buffer loop(1, n, true);
    sounds::Buffer line(1, 2 * n, false);
    sounds::Note(loop, sounds::Mallet(hz), n - sounds::Frames(0.5), hz, 1.0, 1.0, {});
    sounds::Note(line, sounds::Mallet(hz), n - sounds::Frames(0.5), hz, 1.0, 1.0, {});
    for (int64_t i = 0; i < n; ++i) {
        ASSERT_FLOAT_EQ(loop.samples[static_cast<size_t>(i)],
                        line.samples[static_cast<size_t>(i)] + line.samples[static_cast<size_t>(i + n)])
            << i;
    }
    const auto head = loop.samples.begin() + sounds::Frames(0.1);
    ASSERT_GT(*std::max_element(head, head + 200), 0.1f) << "the note rings on at the loop's start";

    // The room and the echo of the loop are those of the loop played twice over, second time round.
    for (const bool echo : {false, true}) {
        SCOPED_TRACE(echo ? "echo" : "reverb");
        sounds::Buffer once(2, n, true);
        sounds::Buffer twice(2, 2 * n, false);
        for (int64_t at : {n - sounds::Frames(0.2), 2 * n - sounds::Frames(0.2)}) {
            sounds::Note(twice, sounds::Bell(hz), at, hz, 0.1, 1.0, {});
        }
        sounds::Note(once, sounds::Bell(hz), n - sounds::Frames(0.2), hz, 0.1, 1.0, {});
        const std::vector<float> dryStart(once.samples.begin(),
                                          once.samples.begin() + sounds::Frames(0.5) * 2);
        if (echo) {
            sounds::Echo(once, 0.3, 0.4f, 0.5f);
            sounds::Echo(twice, 0.3, 0.4f, 0.5f);
        } else {
            sounds::Reverb(once, 0.5f);
            sounds::Reverb(twice, 0.5f);
        }
        // The start of the loop now holds the tail of the sound at its end.
        std::vector<float> start(once.samples.begin(), once.samples.begin() + sounds::Frames(0.5) * 2);
        std::vector<float> secondRound(twice.samples.begin() + n * 2,
                                       twice.samples.begin() + (n + sounds::Frames(0.5)) * 2);
        for (size_t i = 0; i < start.size(); ++i) {
            start[i] -= dryStart[i];
            secondRound[i] -= dryStart[i];
        }
        EXPECT_GT(Correlation(start, secondRound), 0.999);
    }
}

TEST(SoundClips, TheContentFilesAreTheToolsOutput) {
    for (const sounds::ClipInfo& clip : sounds::Clips()) {
        SCOPED_TRACE(clip.name);
        sounds::Buffer decoded;
        int rate = 0;
        std::string error;
        ASSERT_TRUE(sounds::ReadOggVorbis(ContentFile(clip.name), decoded, rate, error)) << error;
        const sounds::Buffer& rendered = Rendered(clip.name);
        EXPECT_EQ(rate, sounds::kSampleRate);
        EXPECT_EQ(decoded.channels, rendered.channels);
        // The same length to the frame (a loop's length is its seam), and the same loudness: a file that
        // was not rewritten after the tool changed reads differently.
        EXPECT_EQ(decoded.Frames(), rendered.Frames());
        const sounds::Figures d = sounds::Measure(decoded);
        const sounds::Figures r = sounds::Measure(rendered);
        EXPECT_NEAR(d.rmsDb, r.rmsDb, 0.5);
        EXPECT_NEAR(d.rmsPeakDb, r.rmsPeakDb, 0.5);
        EXPECT_LE(d.peakDb, -1.0) << "no clipping after encoding either";
        if (clip.loops) {
            EXPECT_LE(d.seamStep, d.nearSeamStep);
        }
    }
}

}  // namespace
