// The level HUD screen, with LevelUiController on its root.
#pragma once

#include "platform/scene.h"
#include "platform/sdk.h"

class AdsController;
class DataManager;
class EventManager;

struct HudWiring {
    EventManager& events;
    DataManager& data;
    AdsController& ads;
    const engine::Sdk& sdk;
};

engine::FunctionTemplate LevelHudTemplate(const HudWiring& wiring);
