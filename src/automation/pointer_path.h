// How a player's pointer moves along a drawn line, frame by frame: the one pace that the script's `solve`
// step, autoplay and the level prover all draw at, so a proved level is won the way automation plays it.
#pragma once

#include <vector>

#include "platform/math.h"

/// How far the pointer moves per frame when a player draws, in world units.
inline constexpr float kPlayerPointerStep = 0.25f;

/// The per-frame pointer positions of drawing `polyline` at an even pace of `step` world units: its first
/// point, then one every `step` along it, and exactly its last point.
std::vector<engine::Vec2> PointerPath(const std::vector<engine::Vec2>& polyline,
                                      float step = kPlayerPointerStep);
