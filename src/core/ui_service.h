// Creates the UI controllers from their templates, in list order, and initialises each.
#pragma once

#include <vector>

#include "platform/scene.h"

class UiService {
public:
    /// Set by the composition root; the order of the list is the order of creation.
    std::vector<const engine::Template*> uiControllers;
    engine::World* world = nullptr;

    void Init();
};
