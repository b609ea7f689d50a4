// The pencil selection screen, with PencilUiController on its root: the round pencil button in the bottom
// left corner, and the menu it opens: a card of one entry per pencil skin over a backdrop.
#pragma once

#include <vector>

#include "levels/pencil_config.h"
#include "platform/scene.h"
#include "platform/sdk.h"

class AdsController;
class DataManager;
class EventManager;

struct PencilMenuWiring {
    EventManager& events;
    DataManager& data;
    AdsController& ads;
    /// ConfigManager::pencilConfigs: one entry per skin, in this order; the selection marks unlocked skins
    /// free in it.
    std::vector<PencilConfig>& pencils;
    /// The localized strings of the menu.
    const engine::Sdk& sdk;
};

engine::FunctionTemplate PencilMenuTemplate(const PencilMenuWiring& wiring);
