// The single pointer as the device reports it, turned into one state per frame. Events arrive between
// frames in any number; a press and a release that both happen within one frame must each be seen by the
// game, so transitions queue up and each takes a frame of its own, while plain moves coalesce.
#pragma once

#include <cstddef>
#include <deque>

#include "platform/math.h"

namespace engine {

class Input;

/// The pointer's state for one frame.
struct PointerState {
    bool held = false;
    Vec2 position;
};

class PointerQueue {
public:
    /// The pointer went down at `screen` (pixels, y up). Ignored while it is already down.
    void Press(Vec2 screen);
    /// The pointer moved to `screen`, held or not.
    void Move(Vec2 screen);
    /// The pointer went up at `screen`. Ignored while it is already up.
    void Release(Vec2 screen);
    /// Releases a held pointer where it last was (the window lost focus, the touch was cancelled).
    void Cancel();

    /// Feeds the state of the frame that begins now: the oldest queued state (a press or release at its
    /// own position, or the latest position after it), or the current one again when nothing is queued.
    void FeedFrame(Input& input);
    /// The same state without feeding it (for what takes the pointer before the game does).
    PointerState Next();

    /// Transitions still waiting for a frame of their own.
    size_t Pending() const { return pending_.size(); }

private:
    struct State {
        bool held = false;
        Vec2 position;
        bool transition = false;  // a press or release: it keeps a frame of its own
    };
    bool LatestHeld() const { return pending_.empty() ? current_.held : pending_.back().held; }

    std::deque<State> pending_;
    State current_;
};

}  // namespace engine
