// Which object a press lands on, and whose handlers hear it: the hit bubbles up to the nearest object
// that has an active, enabled pointer handler.
#pragma once

#include <vector>

#include "platform/ui.h"

namespace engine {

/// The active, enabled PointerHandler components of `object`, in component order.
std::vector<std::pair<Component*, PointerHandler*>> PointerHandlersOn(const SceneObject& object);
/// The nearest object at or above `hit` with an active, enabled PointerHandler, or nullptr.
SceneObject* PointerTargetOf(SceneObject* hit);

}  // namespace engine
