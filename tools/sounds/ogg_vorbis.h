// Ogg Vorbis files of the clips: written with libvorbisenc at a fixed stream serial (so the same samples
// give the same bytes), read back with libvorbisfile.
#pragma once

#include <string>

#include "synth.h"

namespace sounds {

/// Encodes `buffer` at Vorbis quality `quality` (-0.1 to 1) into `path`, with the clip's name as its
/// title. Returns false with a message in `error`.
bool WriteOggVorbis(const Buffer& buffer, const std::string& path, const std::string& title, float quality,
                    int serial, std::string& error);

/// Decodes the whole file at `path` (any sample rate is kept as is; the game's are 44.1 kHz). Returns
/// false with a message in `error`.
bool ReadOggVorbis(const std::string& path, Buffer& buffer, int& sampleRate, std::string& error);

}  // namespace sounds
