// Clip lengths for the browser, where the page decodes the sound itself: the length of an Ogg Vorbis file
// is the last page's granule position (its count of sample frames) over the rate in the identification
// header, read straight from the container, as libvorbisfile reports it for a stream that starts at 0
// (every clip of content/sounds/ does).
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "engine/audio/clip_file.h"

namespace engine {

namespace {

uint64_t LittleEndian(const unsigned char* p, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

/// Sample frames and rate of an Ogg Vorbis file's bytes; false when they are not one (`frames` stays
/// 0 when they are one without any sound).
bool ReadOggVorbis(const std::vector<unsigned char>& b, int64_t& frames, uint32_t& rate) {
    constexpr size_t kPageHeader = 27;
    if (b.size() < kPageHeader || b[0] != 'O' || b[1] != 'g' || b[2] != 'g' || b[3] != 'S') return false;
    const size_t segments = b[26];
    const size_t packet = kPageHeader + segments;
    // The identification header: type 1, "vorbis", version, channels, rate.
    if (b.size() < packet + 16 || b[packet] != 1 ||
        std::string_view(reinterpret_cast<const char*>(&b[packet + 1]), 6) != "vorbis")
        return false;
    rate = static_cast<uint32_t>(LittleEndian(&b[packet + 12], 4));
    frames = 0;
    for (size_t at = 0; at + kPageHeader <= b.size();) {
        if (b[at] != 'O' || b[at + 1] != 'g' || b[at + 2] != 'g' || b[at + 3] != 'S') break;
        const auto granule = static_cast<int64_t>(LittleEndian(&b[at + 6], 8));
        if (granule >= 0) frames = granule;
        const size_t count = b[at + 26];
        if (at + kPageHeader + count > b.size()) break;
        size_t body = 0;
        for (size_t i = 0; i < count; ++i) body += b[at + kPageHeader + i];
        at += kPageHeader + count + body;
    }
    return true;
}

}  // namespace

bool IsInsideFolderPath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

AudioClipPtr LoadClipFile(const std::string& contentFolder, const std::string& path, const std::string& name,
                          std::string& error) {
    if (!IsInsideFolderPath(path)) {
        error = "audio clip '" + path + "': not a path inside the content folder";
        return nullptr;
    }
    const std::string file = contentFolder + "/" + path;
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    int64_t frames = 0;
    uint32_t rate = 0;
    if (!ReadOggVorbis(bytes, frames, rate)) {
        error = file + ": cannot be read as an Ogg Vorbis file";
        return nullptr;
    }
    if (frames <= 0 || rate == 0) {
        error = file + ": holds no sound";
        return nullptr;
    }
    return std::make_shared<const AudioClip>(
        AudioClip{name, path, static_cast<float>(static_cast<double>(frames) / static_cast<double>(rate))});
}

}  // namespace engine
