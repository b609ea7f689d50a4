/*
 * Runs the base fade with fixed steps, so its speed follows the frame rate.
 */
#include "ui/connection_show_hide_ui.h"

namespace {
constexpr float kShowStep = 0.05f;
constexpr float kHideStep = 0.1f;
}  // namespace

void ConnectionShowHideUi::ShowPopUp() {
    // Two fades at once would pull the alpha in opposite directions.
    StopAllRoutines();
    StartRoutine(ShowHideFadeGroup(true, {}, kShowStep, kHideStep));
}

void ConnectionShowHideUi::HidePopUp() {
    StopAllRoutines();
    StartRoutine(ShowHideFadeGroup(false, {}, kShowStep, kHideStep));
}
