// Shows the two connection pop-ups the advert flow asks for: no connection (a failed connectivity check) and
// bad connection (no advert became available in time). Each OK button hides its own pop-up.
#pragma once

#include "core/base_ui_controller.h"
#include "platform/scene.h"
#include "ui/button_controller.h"
#include "ui/connection_show_hide_ui.h"

class EventManager;

class ConnectionProblemUi final : public BaseUiController {
public:
    // Set by the template.
    EventManager* eventManager = nullptr;
    engine::Ref<ConnectionShowHideUi> badConnectionShowHideUi;
    engine::Ref<ButtonController> okButtonBadPopUp;
    engine::Ref<ConnectionShowHideUi> noConnectionShowHideUi;
    engine::Ref<ButtonController> okButtonNoPopUp;

    void Init() override;

private:
    void ShowBadConnectionPopUp();
    void ShowNoConnectionPopUp();
    void HideBadConnectionPopUp();
    void HideNoConnectionPopUp();
};
