/*
 * Checks clip paths and builds clips from Ogg Vorbis files, opening a file just to work out its
 * length and closing it again before the clip is made.
 */
#include "engine/audio/clip_file.h"

#include <vorbis/vorbisfile.h>

#include <filesystem>

namespace engine {

bool IsInsideFolderPath(const std::string& path) {
    if (path.empty()) return false;
    const std::filesystem::path p(path);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Works on the text alone, so "a/../b.ogg" is refused although it would end up inside the
    // folder.
    for (const auto& part : p) {
        if (part == "..") return false;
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
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) {
        error = file + ": cannot be read as an Ogg Vorbis file";
        return nullptr;
    }
    const ogg_int64_t frames = ov_pcm_total(&vf, -1);
    const vorbis_info* info = ov_info(&vf, -1);
    const long rate = info ? info->rate : 0;
    // Frees what `info` points to, which is why the rate is copied out first.
    ov_clear(&vf);
    if (frames <= 0 || rate <= 0) {
        error = file + ": holds no sound";
        return nullptr;
    }
    // Frames over rate gives seconds: 88200 frames at 44100 per second make 2 s.
    return std::make_shared<const AudioClip>(
        AudioClip{name, path, static_cast<float>(static_cast<double>(frames) / static_cast<double>(rate))});
}

}  // namespace engine
