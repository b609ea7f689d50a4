// Creates the UI controllers from their templates, in list order, and initialises each.
#pragma once

#include <vector>

#include "platform/scene.h"

class UiService {
public:
    struct Wiring {
        engine::World& world;
        /// The UI controllers' templates, in the order of creation.
        std::vector<const engine::Template*> uiControllers;
    };
    explicit UiService(const Wiring& wiring) : uiControllers(wiring.uiControllers), world(wiring.world) {}
    UiService(const UiService&) = delete;
    UiService& operator=(const UiService&) = delete;

    /// The order of the list is the order of creation.
    std::vector<const engine::Template*> uiControllers;
    engine::World& world;

    void Init();
};
