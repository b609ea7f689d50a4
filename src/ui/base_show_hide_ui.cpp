/*
 * Moves a fade group's alpha towards 1 or 0 by a fixed step each frame, then settles its input
 * flags and, a frame later, runs the callback.
 */
#include "ui/base_show_hide_ui.h"

engine::Routine BaseShowHideUi::ShowHideFadeGroup(bool show, std::function<void()> callback, float showTime,
                                                  float hideTime) {
    // The group is read through the reference at every step: a panel whose group is gone stops fading.
    if (show) {
        if (!_fadeGroup) co_return;
        _fadeGroup->blocksInput = true;
        while (_fadeGroup && _fadeGroup->alpha < 1.f) {
            // The last step may overshoot: 0.95 plus 0.1 gives 1.05, which the assignment after
            // the loop brings back to 1. The step must be positive, or the loop never ends.
            _fadeGroup->alpha += showTime;
            co_await engine::NextFrame{};
        }
        if (!_fadeGroup) co_return;
        _fadeGroup->alpha = 1.f;
        _fadeGroup->interactable = true;
    } else {
        while (_fadeGroup && _fadeGroup->alpha > 0.f) {
            _fadeGroup->alpha -= hideTime;
            co_await engine::NextFrame{};
        }
        if (!_fadeGroup) co_return;
        _fadeGroup->alpha = 0.f;
        _fadeGroup->interactable = false;
        _fadeGroup->blocksInput = false;
    }
    co_await engine::NextFrame{};
    if (callback) callback();
}
