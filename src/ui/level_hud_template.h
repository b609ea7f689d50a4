// The level HUD screen, with LevelUiController on its root. It carries the hint button, whose part lives
// above ui/: the composition root hands it in as a template, and the HUD builds it under its canvas.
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
    /// The hint button, with its UI controller on its root (initialised by the HUD's Init). A HUD without
    /// one (a test of the screen alone) has no hint button.
    const engine::Template* hintButton = nullptr;
};

engine::FunctionTemplate LevelHudTemplate(const HudWiring& wiring);
