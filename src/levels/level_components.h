// The level template model's components as level files name them: LevelData, the area holders, TargetArea
// and OverridenHintPos with their authored fields. The hints and the gameplay register the components of
// theirs that templates carry; the composition root registers all of them before the first template is read.
#pragma once

#include "platform/assets.h"

void RegisterLevelComponents(engine::ComponentRegistry& registry);
