// The first scene's component: waits until the SDK reports initialised, then loads "Game" once.
#pragma once

#include "platform/frame_loop.h"
#include "platform/scene.h"
#include "platform/sdk.h"

class LoadingScene final : public engine::Component {
public:
    explicit LoadingScene(engine::Sdk& sdk) : sdk_(&sdk) {}

    /// The pending load of "Game"; invalid until it has been started.
    engine::AsyncOp loading;

    void Update() override;

private:
    void GotoGame();

    engine::Sdk* sdk_;
};
