#include "engine/backends/headless/headless_backend.h"

#include "platform/input.h"

namespace engine {

Nanos HeadlessBackend::BeginFrame(Input& input, const FrameTime& time) {
    // No device: the pointer keeps its state, and last frame's press or release is over.
    input.Feed(input.GetPointer(), input.PointerPosition());
    return clock_.NextFrame(time);
}

}  // namespace engine
