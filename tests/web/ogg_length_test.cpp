// Clip lengths as the browser build reads them from the Ogg pages, against libvorbisfile's for every
// clip of the content folder, and the refusals.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/clip_file.h"

namespace {

// Built from a path fixed at compile time, so the tests do not depend on the directory they are
// started from.
const std::string kContent = std::string(INKLING_SOURCE_DIR) + "/content";

TEST(OggLength, EveryContentClipHasTheLengthLibvorbisfileReports) {
    size_t clips = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kContent + "/sounds")) {
        if (entry.path().extension() != ".ogg") continue;
        OggVorbis_File vf;
        ASSERT_EQ(ov_fopen(entry.path().c_str(), &vf), 0) << entry.path();
        // The -1 asks for the total over the whole file, in samples per channel, so stereo clips
        // are not counted double.
        const double frames = static_cast<double>(ov_pcm_total(&vf, -1));
        const double rate = static_cast<double>(ov_info(&vf, -1)->rate);
        // Closes the file and frees what ov_info pointed to, which is why the rate is copied out
        // before this call.
        ov_clear(&vf);
        std::string error;
        const std::string path = "sounds/" + entry.path().filename().string();
        const engine::AudioClipPtr clip = engine::LoadClipFile(kContent, path, "x", error);
        ASSERT_TRUE(clip) << path << ": " << error;
        // Exact equality holds only if the loader also rounds to float in the same way: 22050
        // frames at 44100 Hz must give exactly 0.5.
        EXPECT_EQ(clip->length, static_cast<float>(frames / rate)) << path;
        EXPECT_EQ(clip->path, path);
        ++clips;
    }
    EXPECT_GT(clips, 3u);
}

TEST(OggLength, WhatIsNoOggVorbisClipInsideTheFolderIsRefusedWithItsReason) {
    struct Case {
        std::string path;
        std::string reason;
    };
    // The first path leads back into the content folder and is refused all the same, because it
    // climbs out on the way. The last one lies inside the folder, so it passes the path rule and
    // fails on its contents instead.
    const Case cases[] = {
        {"../content/sounds/click.ogg", "not a path inside the content folder"},
        {"/etc/passwd", "not a path inside the content folder"},
        {"sounds/../../x.ogg", "not a path inside the content folder"},
        {"sounds/none.ogg", "cannot be read as an Ogg Vorbis file"},
        {"config/app.json", "cannot be read as an Ogg Vorbis file"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::LoadClipFile(kContent, c.path, "x", error)) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
    }
    // Two dots within a name are not a step up to the parent folder.
    EXPECT_TRUE(engine::IsInsideFolderPath("sounds/a..b.ogg"));
    EXPECT_FALSE(engine::IsInsideFolderPath(""));
}

}  // namespace
