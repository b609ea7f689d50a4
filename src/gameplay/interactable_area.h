// The drawing area: a full-screen UI image behind the HUD. A stroke is an attempt only when its press
// began here; a press on a HUD element in front of it never arrives, so it starts no attempt.
#pragma once

#include "core/data_manager.h"
#include "platform/scene.h"
#include "platform/ui.h"

class InteractableArea final : public engine::Component, public engine::PointerHandler {
public:
    explicit InteractableArea(DataManager& dataManager_) : dataManager(&dataManager_) {}

    DataManager* dataManager;

    void OnPointerDown() override { dataManager->pointerInInteractableArea = true; }
    /// The release of a press that began here, wherever the pointer is then.
    void OnPointerUp() override { dataManager->pointerInInteractableArea = false; }
};
