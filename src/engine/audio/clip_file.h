// Audio clips from the content folder: an Ogg Vorbis file becomes an AudioClip with its length read from
// the file, so the length a silent source keeps time by is the length a device plays.
#pragma once

#include <string>

#include "platform/audio.h"

namespace engine {

/// Whether `path` names a file inside a folder: relative, without ".." parts. Clip paths come from
/// content files and may name files of the content folder only.
bool IsInsideFolderPath(const std::string& path);

/// The clip of the Ogg Vorbis file `path` inside `contentFolder` (a relative path without ".."), named
/// `name`. Returns null with a message naming the file in `error` when the file cannot be read as Ogg
/// Vorbis or the path leaves the folder.
AudioClipPtr LoadClipFile(const std::string& contentFolder, const std::string& path, const std::string& name,
                          std::string& error);

}  // namespace engine
