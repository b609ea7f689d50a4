// The layering of the game's sources, checked from their #include lines: what each folder may see.
//
//   root/                          the composition root: the whole game and the platform headers
//   levels, gameplay, hints,       the game: each other (without a cycle), core/ and platform/
//   services, ui, audio
//   core/                          the ground: itself and platform/
//   platform/                      itself
//
// and all of them only the standard library, less what would let game code around the engine: threads,
// clocks, files, streams and its own random numbers.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct IncludeLine {
    std::string file;  // relative to the source root: "gameplay/draw_manager.h"
    int line = 0;
    std::string target;   // what is included: "core/data_manager.h" or "vector"
    bool angled = false;  // <...> rather than "..."
};

/// Every #include of the .h and .cpp files below `sourceRoot` in the folders the rules cover.
std::vector<IncludeLine> ScanIncludes(const std::filesystem::path& sourceRoot);

/// Every broken rule, one line each, naming the file, the line and the include.
std::vector<std::string> LayeringProblems(const std::vector<IncludeLine>& includes);
