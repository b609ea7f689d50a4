/*
 * Connects two UI events to the fade-in of their pop-ups and each OK button to the matching
 * fade-out. The two pairs share no state, so both pop-ups can be open together.
 */
#include "ui/connection_problem_ui.h"

#include "core/event_manager.h"

void ConnectionProblemUi::Init() {
    // The event manager is used unchecked and must be set before Init, while panels and buttons
    // may be absent.
    eventManager->uiEvents->BadConnectionPopUp.Subscribe<&ConnectionProblemUi::ShowBadConnectionPopUp>(*this);
    eventManager->uiEvents->NoConnectionPopUp.Subscribe<&ConnectionProblemUi::ShowNoConnectionPopUp>(*this);
    if (okButtonBadPopUp)
        okButtonBadPopUp->OnClicked.Subscribe<&ConnectionProblemUi::HideBadConnectionPopUp>(*this);
    if (okButtonNoPopUp)
        okButtonNoPopUp->OnClicked.Subscribe<&ConnectionProblemUi::HideNoConnectionPopUp>(*this);
}

void ConnectionProblemUi::ShowBadConnectionPopUp() {
    // A repeated request while the pop-up is fully shown leaves its alpha at 1.
    if (badConnectionShowHideUi) badConnectionShowHideUi->ShowPopUp();
}

void ConnectionProblemUi::ShowNoConnectionPopUp() {
    if (noConnectionShowHideUi) noConnectionShowHideUi->ShowPopUp();
}

void ConnectionProblemUi::HideBadConnectionPopUp() {
    if (badConnectionShowHideUi) badConnectionShowHideUi->HidePopUp();
}

void ConnectionProblemUi::HideNoConnectionPopUp() {
    if (noConnectionShowHideUi) noConnectionShowHideUi->HidePopUp();
}
