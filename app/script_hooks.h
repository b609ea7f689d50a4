// How the script driver of `--script` reaches the running game: the main camera, the UI toolkit's screen
// rectangles, the current level's solution and the hub.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "automation/script_driver.h"
#include "platform/scene.h"
#include "root/game.h"

/// The current level's solution in world units; false with a reason when there is none. The executable
/// answers from DataManager::currentLevelData (set by the level loading whenever a level is created).
using CurrentSolutionHook = std::function<bool(std::vector<engine::Vec2>& path, std::string& why)>;

CurrentSolutionHook SolutionOfCurrentLevel(Game& game);

ScriptDriver::Hooks MakeScriptHooks(engine::World& world, Game& game, CurrentSolutionHook currentSolution);

/// Every event name a script's `until` may wait for, known before the run starts.
std::vector<const char*> HubEventNames();
