// The level file reader: JSON text -> checked description -> LevelTemplate. The format is written down in
// docs/level-format.md.
//
// Every problem is reported with where it is in the file, as a JSON pointer
// ("/root/children/2/components/0/trueAreas/1"), and reading goes on where it can, so an author sees all
// problems at once. Unknown fields are problems: a typo must not pass silently.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/level_template.h"
#include "platform/assets.h"

namespace engine {

/// Guards against hostile or broken files.
inline constexpr size_t kMaxLevelFileBytes = 4u << 20;    // 4 MiB
inline constexpr int kMaxLevelFileDepth = 64;             // nesting of JSON arrays and objects
inline constexpr size_t kMaxLevelFileValues = 1'000'000;  // JSON values of all kinds
inline constexpr size_t kMaxTemplateObjects = 20'000;

struct LevelFileProblem {
    std::string location;  // a JSON pointer, "line L, column C" for syntax errors, or "" for the whole file
    std::string message;
    /// "location: message", or the message alone; one line even when a key of the file holds a line break.
    std::string Text() const;
};

struct LevelFileOptions {
    const ComponentRegistry* registry = nullptr;  // the game's component types; none: engine types only
    /// When set, image files named by sprites must exist inside it.
    std::filesystem::path contentRoot;
};

struct LevelFileResult {
    /// Set when the file has no problem.
    std::shared_ptr<const LevelTemplate> level;
    std::vector<LevelFileProblem> problems;
};

/// Reads a level file from its text.
LevelFileResult ParseLevelFile(std::string_view text, const LevelFileOptions& options);
/// Reads the file at `path` (at most kMaxLevelFileBytes) and parses it.
LevelFileResult ReadLevelFile(const std::filesystem::path& path, const LevelFileOptions& options);

}  // namespace engine
