// Every component a level template may carry, as level files name them: registered once, by the game and
// by the level tools, before the first template is read.
#pragma once

#include "platform/assets.h"

/// The level components, then the hints', then the gameplay's: LevelData, the area holders, TargetArea,
/// OverridenHintPos, HintHolder, HintItem, DelayAndActions and TutorSkip.
void RegisterTemplateComponents(engine::ComponentRegistry& registry);
