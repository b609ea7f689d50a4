// The pencil menu's panel: fades in by 0.15 alpha per frame (7 steps and the exact end in the eighth) and
// out by 0.15 per frame. A fade does not stop one already running; the menu's backdrop keeps the menu
// button from being tapped until the menu has faded out.
#pragma once

#include "ui/base_show_hide_ui.h"

class PencilMenuUi final : public BaseShowHideUi {
public:
    static constexpr float kShowStep = 0.15f;
    static constexpr float kHideStep = 0.15f;

    void Show();
    void Hide();
};
