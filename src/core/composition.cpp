/*
 * Wires the game's object graph by storing addresses of Game's own members and of the engine
 * services in each manager, then registers builders for the two scenes. The constructor only
 * connects things; Boot starts the SDK and loads the first scene, and the Game scene's Loader is
 * handed the AppManager whose Init starts the managers. Because managers, templates and scene
 * callbacks all point back into this object, it must stay at one address and outlive their use.
 */
#include "core/composition.h"

#include "core/loader.h"
#include "core/loading_scene.h"
#include "core/orvik_app.h"
#include "gameplay/draw_manager.h"
#include "gameplay/interactable_area.h"
#include "levels/level_components.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/ui_builder.h"
#include "ui/connection_popups_template.h"
#include "ui/level_hud_template.h"

namespace {

// The unnamed parent parameter is ignored: the dispatcher is created at the top level of the
// scene.
engine::SceneObject& BuildEventSystem(engine::Scene& scene, engine::SceneObject*) {
    engine::SceneObject& root = scene.CreateObject("EventSystem");
    root.AddComponent<engine::UiInputDispatcher>();
    return root;
}

}  // namespace

// The draw manager lambda captures this and reads dataManager_ and eventManager_ when the template
// is instantiated, not during construction. The two UI templates likewise receive addresses here.
Game::Game(GameServices services, GameSettings settings)
    : services_(services),
      settings_(std::move(settings)),
      eventSystemTemplate_(BuildEventSystem),
      drawManagerTemplate_([this](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
          // With a parent the object becomes its child, otherwise it is created directly in the
          // scene.
          engine::SceneObject& root =
              parent ? parent->CreateChild("DrawManager") : scene.CreateObject("DrawManager");
          root.AddComponent<DrawManager>(dataManager_, eventManager_);
          return root;
      }),
      levelHudTemplate_(LevelHudTemplate(
          {.events = &eventManager_, .data = &dataManager_, .ads = &adsController_, .sdk = &services_.sdk})),
      connectionPopUpsTemplate_(ConnectionPopUpsTemplate({.events = &eventManager_, .sdk = &services_.sdk})) {
    configManager_.sdk = &services_.sdk;
    configManager_.dataManager = &dataManager_;
    configManager_.system = &services_.system;
    configManager_.errorLog = &services_.world.Log();
    configManager_.random = &services_.world.GetRandom();
    // This must point at the member settings_: the constructor's parameter has been moved from and
    // ends with the constructor.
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
    // The service holds pointers to the template members, so they have to live as long as it may
    // instantiate them.
    uiService_.uiControllers = {&levelHudTemplate_, &connectionPopUpsTemplate_};

    connectionManager_.Ping_Address = settings_.pingAddress;
    connectionManager_.m_events = &eventManager_;
    connectionManager_.network = &services_.network;
    connectionManager_.world = &services_.world;

    adsController_.m_eventManager = &eventManager_;
    adsController_.dataManager = &dataManager_;
    adsController_.sdk = &services_.sdk;
    adsController_.world = &services_.world;

    analyticsManager_.m_eventManager = &eventManager_;
    analyticsManager_.m_dataManager = &dataManager_;
    analyticsManager_.sdk = &services_.sdk;
    analyticsManager_.time = &services_.world.Time();

    // The same manager instances that were wired to each other above, so what AppManager
    // initialises is what the rest of the game uses.
    appManager_.levelManager = &levelManager_;
    appManager_.eventManager = &eventManager_;
    appManager_.dataManager = &dataManager_;
    appManager_.eventSystem = &eventSystemTemplate_;
    appManager_.drawManager = &drawManagerTemplate_;
    appManager_.configManager = &configManager_;
    appManager_.uiService = &uiService_;
    appManager_.connectionManager = &connectionManager_;
    appManager_.adsController = &adsController_;
    appManager_.analyticsManager = &analyticsManager_;
    appManager_.world = &services_.world;

    // The component registry is optional; with a null pointer the level components are not
    // registered.
    if (services_.components) RegisterLevelComponents(*services_.components);

    // Registration only stores the builders under their names. Each runs when its scene is loaded,
    // and its captured this must still be valid then.
    services_.world.RegisterScene(kLoadingSceneName, [this](engine::Scene& s) { BuildLoadingScene(s); });
    services_.world.RegisterScene(kGameSceneName, [this](engine::Scene& s) { BuildGameScene(s); });
}

void Game::Boot() {
    // The SDK is initialised before the scene load because LoadingScene is constructed with that
    // same SDK.
    OrvikApp::init(services_.sdk, settings_.sdkAppKey);
    services_.world.LoadScene(kLoadingSceneName);
}

void Game::BuildLoadingScene(engine::Scene& scene) {
    scene.CreateObject("LoadingScene").AddComponent<LoadingScene>(services_.sdk);
}

void Game::BuildGameScene(engine::Scene& scene) {
    scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
    // The drawing area lies behind every screen of the HUD: a press on a HUD element stops there.
    engine::ui::Element area =
        engine::ui::AddCanvas(scene, nullptr, "DrawingAreaCanvas", {.sortOrder = kDrawingAreaSortOrder});
    // The image fills its canvas and is drawn in the clear colour, so it gives InteractableArea a
    // full-size surface without covering the picture.
    area.AddImage("DrawingArea", engine::ui::Fill(), {.color = engine::ui::kClear})
        .Add<InteractableArea>(dataManager_);
    // Added last, after the camera and the drawing area are in the scene, since the start-up
    // sequence runs from this component.
    scene.CreateObject("Loader").AddComponent<Loader>(appManager_);
}
