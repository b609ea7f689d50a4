// A scene component with no behaviour of its own: managers, which are not scene components, run their
// frame routines on one.
#pragma once

#include "platform/scene.h"

class RoutineHost final : public engine::Component {};
