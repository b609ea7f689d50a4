// The whole game (GameUnderTest) on the SDL backend offscreen: the real content folder, levels loaded by
// the level manager, the SDK stand-in ready at once, the pointer fed through the backend, every frame's
// pixels kept. The level tests and the desktop benchmarks share it.
#pragma once

#include <memory>
#include <string>

#include "common/game_under_test.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "levels/level_data.h"

class GameOnScreen : public GameUnderTest {
public:
    explicit GameOnScreen(bool capture = true)
        : GameUnderTest({.openBackend = [capture](engine::World& world, engine::ErrorLog& errorLog,
                                                  std::string& error) {
              return Open(world, errorLog, capture, error);
          }}) {
        // The pointer comes through the backend, as a player's does.
        feed = [] {};
    }

    engine::SdlBackend& Sdl() { return dynamic_cast<engine::SdlBackend&>(backend()); }
    LevelData* Level() { return game().Data().currentLevelData.Get(); }
    LevelEvents& LevelHub() { return *game().Events().levelEvents; }
    engine::Camera* MainCamera() { return engine::Camera::FindMain(world()); }
    /// The first object of the active scene with this name, searched depth first.
    engine::SceneObject* FindNamed(const std::string& name) {
        for (const auto& root : scene().Roots()) {
            if (engine::SceneObject* found = FindBelow(*root, name)) return found;
        }
        return nullptr;
    }

private:
    static std::unique_ptr<engine::Backend> Open(engine::World& world, engine::ErrorLog& errorLog,
                                                 bool capture, std::string& error) {
        engine::SdlBackendOptions options;
        options.offscreen = true;
        options.virtualClock = true;
        options.pace = false;
        options.contentFolder = RepositoryContent();
        auto opened = engine::SdlBackend::Open(world, errorLog, options);
        error = opened.error;
        if (opened.backend) opened.backend->SetCaptureFrames(capture);
        return std::move(opened.backend);
    }
    static engine::SceneObject* FindBelow(engine::SceneObject& object, const std::string& name) {
        if (object.Name() == name) return &object;
        for (const auto& child : object.Children()) {
            if (engine::SceneObject* found = FindBelow(*child, name)) return found;
        }
        return nullptr;
    }
};
