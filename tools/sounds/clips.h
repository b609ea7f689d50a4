// The game's clips, composed: five one-shots and two music loops, all in D major and from one family of
// instruments (synth.h), mastered to matched levels.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "synth.h"

namespace sounds {

/// Loudness of every one-shot: its loudest 50 ms window (sox's "RMS Pk dB").
inline constexpr double kOneShotRmsPeakDb = -14.0;
/// Loudness of the music loops over their whole length (sox's "RMS lev dB"); below the one-shots, which
/// must read over it.
inline constexpr double kMusicRmsDb = -20.0;
/// No clip may peak above this before encoding, which leaves the encoder room below -1 dBFS.
inline constexpr double kMasterCeilingDb = -3.0;

struct ClipInfo {
    std::string name;  // the file is <name>.ogg
    bool loops = false;
};

/// Every clip, in the order the sound configuration lists them: win, fail, click, next_level, hint,
/// music0, music1.
const std::vector<ClipInfo>& Clips();

/// Renders and masters the clip called `name`; an empty buffer for an unknown name.
Buffer RenderClip(std::string_view name);

}  // namespace sounds
