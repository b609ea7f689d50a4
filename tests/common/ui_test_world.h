// A test world whose frames run the UI dispatch step, with a finger to drive it: the pointer set here is
// fed in the input phase of every frame, as the script driver does, and the dispatch hook follows.
#pragma once

#include "common/test_world.h"
#include "engine/ui/ui_dispatch_hook.h"
#include "platform/ui.h"

struct UiTestWorld : TestWorld {
    bool held = false;
    engine::Vec2 position;

    explicit UiTestWorld(float screenWidth = 720.f, float screenHeight = 1280.f) {
        world.SetScreenSize(screenWidth, screenHeight);
        loop.AddFrameBeginHook(engine::FramePhase::Input, [this] { input.Feed(held, position); });
        engine::RegisterUiDispatch(loop, world);
    }

    /// The object that lets UI receive input (start-up makes the game's).
    engine::UiInputDispatcher& AddDispatcher() {
        return scene().CreateObject("UiInput").AddComponent<engine::UiInputDispatcher>();
    }

    /// Each runs one frame with the finger in its new state.
    void Press(engine::Vec2 at) {
        held = true;
        position = at;
        RunFrames(1);
    }
    void MoveTo(engine::Vec2 to) {
        position = to;
        RunFrames(1);
    }
    void Release() {
        held = false;
        RunFrames(1);
    }
    void ReleaseAt(engine::Vec2 at) {
        position = at;
        Release();
    }
    void Tap(engine::Vec2 at) {
        Press(at);
        Release();
    }
};
