// Single-pointer input: the primary mouse button or the first touch, in screen pixels
// (x from 0 to the width, y from 0 to the height, y up).
#pragma once

#include "platform/math.h"

namespace engine {

/// The pointer as it stands in the current frame. The backend (or the script driver) feeds it once per
/// frame, before anything else of the frame runs.
class Input {
public:
    /// The pointer went down in this frame.
    bool GetPointerDown() const { return down_; }
    /// The pointer is held (also true in the frame it went down).
    bool GetPointer() const { return held_; }
    /// The pointer went up in this frame.
    bool GetPointerUp() const { return up_; }
    /// The pointer's screen position in pixels; the last known one while it is up.
    Vec2 PointerPosition() const { return position_; }

    /// With multi-touch off only the first touch is reported. The engine reports one pointer in any case;
    /// the flag records what start-up asked for.
    void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
    bool MultiTouchEnabled() const { return multiTouch_; }

    // ---- feeding, by the backend or the script driver ----
    /// The pointer's state for the frame that begins now.
    void Feed(bool held, Vec2 position) {
        down_ = held && !held_;
        up_ = !held && held_;
        held_ = held;
        position_ = position;
    }

private:
    bool down_ = false;
    bool held_ = false;
    bool up_ = false;
    bool multiTouch_ = true;
    Vec2 position_;
};

}  // namespace engine
