// The game's template components as level files name them: registered once at start-up, by the game and
// by the level tools, before the first template is read.
#pragma once

#include "platform/assets.h"

/// Registers LevelData, the area holders, TargetArea, OverridenHintPos, HintHolder, HintItem,
/// DelayAndActions and TutorSkip with their authored fields.
void RegisterLevelComponents(engine::ComponentRegistry& registry);
