// The screen of the two connection pop-ups, with ConnectionProblemUi on its root.
#pragma once

#include "platform/scene.h"
#include "platform/sdk.h"

class EventManager;

class DataManager;

struct ConnectionPopUpsWiring {
    EventManager& events;
    /// The localization style of the texts.
    DataManager& data;
    /// The pop-ups' texts are the SDK's localized strings.
    const engine::Sdk& sdk;
};

engine::FunctionTemplate ConnectionPopUpsTemplate(const ConnectionPopUpsWiring& wiring);
