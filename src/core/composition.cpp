#include "core/composition.h"

#include "core/loader.h"
#include "core/loading_scene.h"
#include "core/orvik_app.h"
#include "levels/level_components.h"
#include "platform/ui.h"

namespace {

engine::SceneObject& BuildEventSystem(engine::Scene& scene, engine::SceneObject*) {
    engine::SceneObject& root = scene.CreateObject("EventSystem");
    root.AddComponent<engine::UiInputDispatcher>();
    return root;
}

}  // namespace

Game::Game(GameServices services, GameSettings settings)
    : services_(services), settings_(std::move(settings)), eventSystemTemplate_(BuildEventSystem) {
    configManager_.sdk = &services_.sdk;
    configManager_.dataManager = &dataManager_;
    configManager_.system = &services_.system;
    configManager_.errorLog = &services_.world.Log();
    configManager_.random = &services_.world.GetRandom();
    configManager_.builtInLevelSequence = &settings_.builtInSequence;

    dataManager_.eventManager = &eventManager_;
    dataManager_.configManager = &configManager_;

    levelManager_.eventManager = &eventManager_;
    levelManager_.dataManager = &dataManager_;
    levelManager_.configManager = &configManager_;
    levelManager_.assets = services_.assets;
    levelManager_.world = &services_.world;
    levelManager_.system = &services_.system;

    uiService_.world = &services_.world;

    appManager_.levelManager = &levelManager_;
    appManager_.eventManager = &eventManager_;
    appManager_.dataManager = &dataManager_;
    appManager_.eventSystem = &eventSystemTemplate_;
    appManager_.configManager = &configManager_;
    appManager_.uiService = &uiService_;
    appManager_.world = &services_.world;

    if (services_.components) RegisterLevelComponents(*services_.components);

    services_.world.RegisterScene(kLoadingSceneName, [this](engine::Scene& s) { BuildLoadingScene(s); });
    services_.world.RegisterScene(kGameSceneName, [this](engine::Scene& s) { BuildGameScene(s); });
}

void Game::Boot() {
    OrvikApp::init(services_.sdk, settings_.sdkAppKey);
    services_.world.LoadScene(kLoadingSceneName);
}

void Game::BuildLoadingScene(engine::Scene& scene) {
    scene.CreateObject("LoadingScene").AddComponent<LoadingScene>(services_.sdk);
}

void Game::BuildGameScene(engine::Scene& scene) {
    scene.CreateObject("Loader").AddComponent<Loader>(appManager_);
}
