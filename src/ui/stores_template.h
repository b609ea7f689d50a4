// The store panels' template, with StoresHolder on its root: the top curtain and the three panels
// (HintsStore, CoinsStore1, CoinsStore2), each a backdrop, a header on the curtain (its balance, the
// title, the close button) and one row per rewarded item.
#pragma once

#include "platform/scene.h"
#include "platform/sdk.h"
#include "ui/store_items_config.h"

class EventManager;

struct StoresWiring {
    EventManager& events;
    /// The localized strings of the panels.
    const engine::Sdk& sdk;
    /// The items of each panel (content/config/store.json).
    const StoresConfig& items;
};

engine::FunctionTemplate StoresHolderTemplate(const StoresWiring& wiring);
