// inkling-sounds: renders the game's clips and writes them as Ogg Vorbis into the content folder, then
// reads each file back and prints its figures (tools/sounds/README.md).
//
//   build/bin/inkling-sounds [--out DIR] [--wav DIR] [NAME...]
//
// --out: where the .ogg files go (default: the repository's content/sounds). --wav: also write each clip,
// as rendered, as a 32-bit float WAV (for sox and for listening). NAMEs: only those clips.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "clips.h"
#include "ogg_vorbis.h"

namespace {

// Vorbis quality per kind: the loops are long, and music hides more than a lone chime.
constexpr float kOneShotQuality = 0.5f;
constexpr float kMusicQuality = 0.35f;

template <class T>
void Put(std::ofstream& out, T value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof(value));
}

bool WriteFloatWav(const sounds::Buffer& buffer, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    const uint32_t bytes = static_cast<uint32_t>(buffer.samples.size() * sizeof(float));
    out.write("RIFF", 4);
    Put<uint32_t>(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put<uint32_t>(out, 16);
    Put<uint16_t>(out, 3);  // IEEE float
    Put<uint16_t>(out, static_cast<uint16_t>(buffer.channels));
    Put<uint32_t>(out, sounds::kSampleRate);
    Put<uint32_t>(out, static_cast<uint32_t>(sounds::kSampleRate * buffer.channels * 4));
    Put<uint16_t>(out, static_cast<uint16_t>(buffer.channels * 4));
    Put<uint16_t>(out, 32);
    out.write("data", 4);
    Put<uint32_t>(out, bytes);
    out.write(reinterpret_cast<const char*>(buffer.samples.data()), bytes);
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir = std::string(INKLING_SOURCE_DIR) + "/content/sounds";
    std::string wavDir;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--out" || arg == "--wav") && i + 1 < argc) {
            (arg == "--out" ? outDir : wavDir) = argv[++i];
        } else if (arg == "--help") {
            std::puts("inkling-sounds [--out DIR] [--wav DIR] [NAME...]");
            return 0;
        } else {
            only.push_back(arg);
        }
    }
    std::filesystem::create_directories(outDir);
    if (!wavDir.empty()) std::filesystem::create_directories(wavDir);

    int status = 0;
    // The seam columns (loops only): the step from the last frame to the first, the largest step near it,
    // and the quieter of the last and first 50 ms.
    std::printf("%-11s %9s %9s %9s %9s %9s %9s %9s\n", "clip", "seconds", "peak dB", "RMS dB", "RMS pk",
                "seam", "near", "seam dB");
    int serial = 0x696b6c00;  // fixed, so that the same samples give the same file
    for (const sounds::ClipInfo& clip : sounds::Clips()) {
        ++serial;
        if (!only.empty() && std::find(only.begin(), only.end(), clip.name) == only.end()) continue;
        const sounds::Buffer rendered = sounds::RenderClip(clip.name);
        const sounds::Figures before = sounds::Measure(rendered);
        if (before.peakDb > sounds::kMasterCeilingDb) {
            std::fprintf(stderr, "%s: peaks at %.2f dBFS, above the ceiling of %.1f\n", clip.name.c_str(),
                         before.peakDb, sounds::kMasterCeilingDb);
            status = 1;
        }
        if (!wavDir.empty()) WriteFloatWav(rendered, wavDir + "/" + clip.name + ".wav");
        const std::string path = outDir + "/" + clip.name + ".ogg";
        std::string error;
        if (!sounds::WriteOggVorbis(rendered, path, clip.name, clip.loops ? kMusicQuality : kOneShotQuality,
                                    serial, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        sounds::Buffer decoded;
        int rate = 0;
        if (!sounds::ReadOggVorbis(path, decoded, rate, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        const sounds::Figures f = sounds::Measure(decoded);
        if (clip.loops) {
            std::printf("%-11s %9.3f %9.2f %9.2f %9.2f %9.4f %9.4f %9.2f\n", clip.name.c_str(), f.seconds,
                        f.peakDb, f.rmsDb, f.rmsPeakDb, f.seamStep, f.nearSeamStep, f.seamQuietestDb);
        } else {
            std::printf("%-11s %9.3f %9.2f %9.2f %9.2f\n", clip.name.c_str(), f.seconds, f.peakDb, f.rmsDb,
                        f.rmsPeakDb);
        }
        if (f.peakDb > -1.0) {
            std::fprintf(stderr, "%s: the encoded file peaks at %.2f dBFS, above -1\n", clip.name.c_str(),
                         f.peakDb);
            status = 1;
        }
    }
    return status;
}
