#include "ui/pencil_menu_ui.h"

// Each call passes both steps, as every fade is given them; only the one of its direction is used.
void PencilMenuUi::Show() {
    StartRoutine(ShowHideFadeGroup(true, {}, kShowStep, 0.1f));
}

void PencilMenuUi::Hide() {
    StartRoutine(ShowHideFadeGroup(false, {}, 0.05f, kHideStep));
}
