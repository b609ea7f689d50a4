// Renders a level for review, offscreen: as it starts (the part to draw and the hint hidden) and a second
// after its win (the part shown, the win lists applied, the win animations switched), side by side in
// one PNG. Needs no display: it draws with SDL's software renderer into a surface.
#pragma once

#include <filesystem>
#include <string>

#include "engine/assets/level_template.h"

/// False with the reason in `error` when the picture cannot be made or written.
bool RenderLevel(const engine::LevelTemplate& level, const std::filesystem::path& contentRoot,
                 const std::string& out, std::string& error);
