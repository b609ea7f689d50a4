// The base of every UI controller: a scene component that UiService creates from its template and
// initialises once. Init is where a controller subscribes to events and wires its buttons.
#pragma once

#include "platform/scene.h"

class BaseUiController : public engine::Component {
public:
    virtual void Init() = 0;
};
