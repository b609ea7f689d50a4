// A connection pop-up panel: fades in by 0.05 alpha per frame (20 frames) and out by 0.1 (10 frames). A new
// show or hide stops the running fade and goes on from the current alpha.
#pragma once

#include "ui/base_show_hide_ui.h"

class ConnectionShowHideUi final : public BaseShowHideUi {
public:
    void ShowPopUp();
    void HidePopUp();
};
