/*
 * Lifts a fade group's input block, polls the real-time clock once per frame until the deadline,
 * then sets the block again.
 */
#include "ui/button_freezer.h"

void ButtonFreezer::Freeze(float seconds) {
    StartRoutine(FreezeFor(seconds));
}

void ButtonFreezer::Unfreeze() {
    // Stopped routines never reach their last line, so the flag has to be restored here.
    StopAllRoutines();
    if (_fadeGroup) _fadeGroup->blocksInput = true;
}

engine::Routine ButtonFreezer::FreezeFor(float seconds) {
    if (_fadeGroup) _fadeGroup->blocksInput = false;
    const engine::FrameTime& time = GetWorld().Time();
    const engine::Nanos deadline =
        time.RealtimeNanos() + engine::SecondsToNanos(static_cast<double>(seconds));
    while (deadline > time.RealtimeNanos()) co_await engine::NextFrame{};
    if (_fadeGroup) _fadeGroup->blocksInput = true;
}
