// Wires the UI's dispatch step into a frame loop: the game executable and test worlds do the same.
#pragma once

#include "engine/core/frame_loop.h"

namespace engine {

/// Adds DispatchUiInput for `world` as a frame-begin hook of the dispatch phase, after the device and
/// input phases have fed the pointer.
void RegisterUiDispatch(FrameLoop& loop, World& world);

}  // namespace engine
