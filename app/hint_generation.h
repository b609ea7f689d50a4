// Places a level's hint items along its solution, DistanceBetweenHintsItems apart, and marks the level's
// hints as generated. Works on the file's JSON so everything else in it stays as the author wrote it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/level_template.h"
#include "platform/math.h"

/// More items than this along one solution is a spacing typo, not a hint.
inline constexpr size_t kMaxHintItems = 200;

/// The world positions of hint items on `solution`: its first point and then one every `spacing` along
/// it; the end gets one only when the length is a whole number of spacings.
std::vector<engine::Vec2> HintItemPositions(const std::vector<engine::Vec2>& solution, float spacing);

/// Rewrites the level file at `path` with freshly placed hint items. The items already listed in the hint
/// holder that are its children are replaced; the first of them is the pattern of the new ones (a default
/// marker when there is none). Returns the problems; the file is left untouched when there is any.
std::vector<std::string> GenerateHints(const std::filesystem::path& path,
                                       const engine::ComponentRegistry& registry,
                                       const std::filesystem::path& contentRoot);
