// The component of the scene "Game" that runs start-up before its first frame.
#pragma once

#include "platform/scene.h"

class AppManager;

class Loader final : public engine::Component {
public:
    explicit Loader(AppManager& manager) : appManager(&manager) {}
    void Start() override;

    AppManager* appManager;
};
