// Named sprites outside a level: the "sprites" object of a JSON file, each sprite written as a level file
// writes it (docs/level-format.md). Authored values that carry art (the pencil skins) keep it this way.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/level_file.h"
#include "platform/render.h"

namespace engine {

struct SpriteSheet {
    /// Every sprite of the "sprites" object that reads without a problem.
    std::map<std::string, SpritePtr, std::less<>> sprites;
    /// Each with its place in the file; a file without a "sprites" object is one problem.
    std::vector<LevelFileProblem> problems;
};

/// Reads the "sprites" object of `text`; the text's other fields are left to the caller. With a
/// `contentRoot`, an image sprite's file must exist inside it.
SpriteSheet ParseSpriteSheet(std::string_view text, const std::filesystem::path& contentRoot = {});

}  // namespace engine
