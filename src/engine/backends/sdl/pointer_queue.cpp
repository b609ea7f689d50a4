/*
 * Events append states at the back of a queue, and each frame moves one from its front into
 * current_, which stands for the pointer while nothing is queued.
 */
#include "engine/backends/sdl/pointer_queue.h"

#include "platform/input.h"

namespace engine {

void PointerQueue::Press(Vec2 screen) {
    // Checks the newest queued state, so press, release, press between two frames all queue.
    if (LatestHeld()) return;
    pending_.push_back({true, screen, true});
}

void PointerQueue::Move(Vec2 screen) {
    // A move after a transition is a state of its own (the press keeps its position); later moves merge.
    if (pending_.empty()) {
        pending_.push_back({current_.held, screen, false});
    } else if (pending_.back().transition) {
        // Inherits held from the transition: a press at A, then moves to B and C, gives two
        // frames, held at A and held at C.
        pending_.push_back({pending_.back().held, screen, false});
    } else {
        pending_.back().position = screen;
    }
}

void PointerQueue::Release(Vec2 screen) {
    if (!LatestHeld()) return;
    pending_.push_back({false, screen, true});
}

void PointerQueue::Cancel() {
    if (!LatestHeld()) return;
    const Vec2 where = pending_.empty() ? current_.position : pending_.back().position;
    pending_.push_back({false, where, true});
}

PointerState PointerQueue::Next() {
    if (!pending_.empty()) {
        current_ = pending_.front();
        pending_.pop_front();
    }
    return {current_.held, current_.position};
}

void PointerQueue::FeedFrame(Input& input) {
    const PointerState state = Next();
    input.Feed(state.held, state.position);
}

}  // namespace engine
