// The settings menu screen, with SettingsUiController on its root: the burger in the top left corner, and
// under it, hidden above the top edge while closed, the column of the consent, sound, music, vibration and
// debug buttons.
#pragma once

#include "platform/scene.h"
#include "platform/sdk.h"

class DataManager;
class EventManager;

struct SettingsWiring {
    EventManager& events;
    DataManager& data;
    /// Whether consent rules apply, and the consent revocation.
    engine::Sdk& sdk;
};

engine::FunctionTemplate SettingsMenuTemplate(const SettingsWiring& wiring);
