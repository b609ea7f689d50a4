// The game's built-in level order, read from content/sequence.json, so tests that name levels by their
// number in it keep working as the content grows.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/level_sequence_file.h"

inline const std::vector<std::string>& BuiltInLevels() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        std::string error;
        if (!engine::ReadLevelSequenceFile(std::filesystem::path(INKLING_SOURCE_DIR) / "content", k, error))
            std::abort();
        return k;
    }();
    return keys;
}

/// The asset key of the level with 1-based `number` in the built-in sequence.
inline std::string BuiltInLevel(int number) {
    return BuiltInLevels().at(static_cast<size_t>(number - 1));
}
