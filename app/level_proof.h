// Proves that a level is a real puzzle: its solution, drawn at a player's pointer speed, wins through the
// game's own area checker, and the laziest strokes (a tap on the middle of the true space, a straight line
// between the solution's two ends) do not.
#pragma once

#include <string>
#include <vector>

#include "automation/pointer_path.h"
#include "engine/assets/level_template.h"
#include "platform/math.h"

/// Whether `stroke` (per-frame positions) wins `level`, judged by AreaChecker on a fresh instance with the
/// part to draw and the hint hidden, as at the start of play. `why` tells what a losing stroke missed.
bool StrokeWins(const engine::LevelTemplate& level, const std::vector<engine::Vec2>& stroke,
                std::string* why);

/// The problems that keep `level` from being proved; empty when it is.
std::vector<std::string> ProveLevel(const engine::LevelTemplate& level);
