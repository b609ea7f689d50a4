// The rating pop-up's screen, with RateUsPopup on its root, created hidden by the rate-us manager.
#pragma once

#include <string>

#include "platform/scene.h"
#include "platform/sdk.h"
#include "platform/system.h"

class DataManager;
class EventManager;

struct RateUsPopupWiring {
    EventManager& events;
    /// The localization style of the texts.
    DataManager& data;
    const engine::Sdk& sdk;
    /// Opens the store page; gives the application identifier.
    engine::SystemServices& system;
    /// The host of the platform store (content/config/app.json).
    std::string storeHost;
};

engine::FunctionTemplate RateUsPopupTemplate(const RateUsPopupWiring& wiring);
