// The hints' template components as level files name them: HintHolder (its list names hint items) and
// HintItem with their authored fields. Registered by the composition root, after the level components.
#pragma once

#include "platform/assets.h"

void RegisterHintComponents(engine::ComponentRegistry& registry);
