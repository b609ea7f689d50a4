// The gameplay's template components as level files name them: DelayAndActions (a timed follow-up) and
// TutorSkip (a tutorial sprite). Registered by the composition root, after the hint components.
#pragma once

#include "platform/assets.h"

void RegisterGameplayComponents(engine::ComponentRegistry& registry);
