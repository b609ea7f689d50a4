// The level HUD screen, with LevelUiController on its root.
#pragma once

#include "platform/scene.h"
#include "platform/sdk.h"

class AdsController;
class DataManager;
class EventManager;

struct HudWiring {
    EventManager* events = nullptr;
    DataManager* data = nullptr;
    AdsController* ads = nullptr;
    const engine::Sdk* sdk = nullptr;
};

engine::FunctionTemplate LevelHudTemplate(const HudWiring& wiring);
