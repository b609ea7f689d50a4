// What a backend does for the frame loop: read the device and the clock at the start of a frame, and
// present (or record) the frame at its end. The backends are the only code that touches a window, a device
// or the wall clock.
#pragma once

#include "platform/frame_loop.h"

namespace engine {

class Input;
class World;

class Backend {
public:
    virtual ~Backend() = default;
    /// Starts a frame: feeds the pointer into `input` and returns the real time elapsed since the previous
    /// frame began (0 for the first frame).
    virtual Nanos BeginFrame(Input& input, const FrameTime& time) = 0;
    /// Ends a frame: draws it, or records it, and paces to the target frame rate where the backend does.
    virtual void EndFrame(World& world) = 0;
    /// The player closed the window (or the device asks the game to stop).
    virtual bool QuitRequested() const = 0;
};

}  // namespace engine
