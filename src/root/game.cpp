/*
 * Wires the managers and screen templates together through constructor arguments, then hands
 * control to the engine. Construction registers the two scenes by name but loads neither; Boot
 * starts the SDK and loads the loading scene, whose component later loads "Game". Building "Game"
 * adds a Loader, and its Start calls AppManager::Init, which initialises the managers and
 * instantiates the draw-manager and event-system templates held here. The scene callbacks and the
 * draw-manager template capture this object, so it has to outlive the world's use of them.
 */
#include "root/game.h"

#include "gameplay/draw_manager.h"
#include "gameplay/effect_templates.h"
#include "gameplay/interactable_area.h"
#include "hints/hint_button_template.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/ui_builder.h"
#include "root/loader.h"
#include "root/loading_scene.h"
#include "root/orvik_app.h"
#include "root/template_components.h"
#include "ui/balance_display_template.h"
#include "ui/connection_popups_template.h"
#include "ui/level_hud_template.h"
#include "ui/pencil_menu_template.h"
#include "ui/settings_menu_template.h"
#include "ui/stores_template.h"

namespace {

// The parent argument is ignored, so the dispatcher's object is created at the root of the scene
// whatever the caller passes. AppManager::Init instantiates it after the managers' own Init calls.
engine::SceneObject& BuildEventSystem(engine::Scene& scene, engine::SceneObject*) {
    engine::SceneObject& root = scene.CreateObject("EventSystem");
    root.AddComponent<engine::UiInputDispatcher>();
    return root;
}

}  // namespace

// Members are constructed in the order game.h declares them, whatever the order written here.
// configManager_ receives dataManager_ before that object exists, so its constructor may keep the
// reference but must not read through it; dataManager_ comes next and does read
// configManager_.pencilConfigs. The settings parameter has been moved from by the time the
// managers are built, so initialisers must use settings_. uiService_ and appManager_ are declared
// last because they take addresses of, and references to, the templates and managers above them.
Game::Game(GameServices services, GameSettings settings)
    : services_(services),
      settings_(std::move(settings)),
      configManager_({.sdk = services_.sdk,
                      .dataManager = dataManager_,
                      .system = services_.system,
                      .errorLog = services_.world.Log(),
                      .random = services_.world.GetRandom(),
                      .builtInLevelSequence = settings_.builtInSequence,
                      .pencilConfigs = settings_.pencilConfigs}),
      dataManager_({.preferences = services_.preferences,
                    .eventManager = eventManager_,
                    .pencilConfigsCount = static_cast<int32_t>(configManager_.pencilConfigs.size()),
                    .defaultLocalizationStyleConfig = configManager_.defaultLocalizationStyleConfig}),
      hintsService_(services_.preferences),
      currencyService_(services_.preferences),
      levelManager_({.eventManager = eventManager_,
                     .dataManager = dataManager_,
                     .configManager = configManager_,
                     .assets = services_.assets,
                     .world = services_.world,
                     .system = services_.system}),
      connectionManager_({.pingAddress = settings_.pingAddress,
                          .events = eventManager_,
                          .network = services_.network,
                          .world = services_.world}),
      adsController_({.eventManager = eventManager_,
                      .dataManager = dataManager_,
                      .sdk = services_.sdk,
                      .world = services_.world}),
      analyticsManager_({.eventManager = eventManager_,
                         .dataManager = dataManager_,
                         .sdk = services_.sdk,
                         .time = services_.world.Time()}),
      soundManager_({.eventManager = eventManager_,
                     .configManager = configManager_,
                     .dataManager = dataManager_,
                     .sound = settings_.sound,
                     .world = services_.world}),
      vibrationManager_(
          {.eventManager = eventManager_, .dataManager = dataManager_, .hapticsPlugin = services_.haptics}),
      winEffectTemplate_(WinBurstTemplate()),
      checkEffectTemplate_(CheckmarkTemplate()),
      crossEffectTemplate_(CrossTemplate()),
      effectManager_({.eventManager = eventManager_,
                      .dataManager = dataManager_,
                      .world = services_.world,
                      .winEffect = winEffectTemplate_,
                      .checkEffect = checkEffectTemplate_,
                      .crossEffect = crossEffectTemplate_}),
      hintManager_({.eventManager = eventManager_,
                    .dataManager = dataManager_,
                    .adsController = adsController_,
                    .hintsService = hintsService_}),
      trailTemplate_(
          TrailTemplate({.data = dataManager_, .config = configManager_, .events = eventManager_})),
      storesHolderTemplate_(
          StoresHolderTemplate({.events = eventManager_, .sdk = services_.sdk, .items = settings_.stores})),
      storeManager_({.eventManager = eventManager_,
                     .dataManager = dataManager_,
                     .adsController = adsController_,
                     .configManager = configManager_,
                     .hintsService = hintsService_,
                     .currencyService = currencyService_,
                     .storesHolder = storesHolderTemplate_,
                     .world = services_.world}),
      hintButtonTemplate_(
          HintButtonTemplate({.events = eventManager_, .data = dataManager_, .hints = hintsService_})),
      levelHudTemplate_(LevelHudTemplate({.events = eventManager_,
                                          .data = dataManager_,
                                          .ads = adsController_,
                                          .sdk = services_.sdk,
                                          .hintButton = &hintButtonTemplate_})),
      settingsMenuTemplate_(
          SettingsMenuTemplate({.events = eventManager_, .data = dataManager_, .sdk = services_.sdk})),
      pencilMenuTemplate_(PencilMenuTemplate({.events = eventManager_,
                                              .data = dataManager_,
                                              .ads = adsController_,
                                              .pencils = configManager_.pencilConfigs,
                                              .sdk = services_.sdk})),
      balanceDisplayTemplate_(BalanceDisplayTemplate({.events = eventManager_,
                                                      .data = dataManager_,
                                                      .hints = hintsService_,
                                                      .currency = currencyService_,
                                                      .config = configManager_})),
      connectionPopUpsTemplate_(ConnectionPopUpsTemplate({.events = eventManager_, .sdk = services_.sdk})),
      eventSystemTemplate_(BuildEventSystem),
      drawManagerTemplate_([this](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
          // Follows the template convention: a child of the given parent, or a scene root when the
          // parent is null. AppManager::Init looks for the DrawManager on the returned object
          // itself, so the component belongs on this root and not on a child.
          engine::SceneObject& root =
              parent ? parent->CreateChild("DrawManager") : scene.CreateObject("DrawManager");
          root.AddComponent<DrawManager>(dataManager_, eventManager_);
          return root;
      }),
      uiService_({.world = services_.world,
                  .uiControllers = {&levelHudTemplate_, &settingsMenuTemplate_, &pencilMenuTemplate_,
                                    &balanceDisplayTemplate_, &connectionPopUpsTemplate_}}),
      appManager_({.levelManager = levelManager_,
                   .eventManager = eventManager_,
                   .dataManager = dataManager_,
                   .eventSystem = eventSystemTemplate_,
                   .drawManager = drawManagerTemplate_,
                   .connectionManager = connectionManager_,
                   .configManager = configManager_,
                   .uiService = uiService_,
                   .soundManager = soundManager_,
                   .vibrationManager = vibrationManager_,
                   .adsController = adsController_,
                   .analyticsManager = analyticsManager_,
                   .effectManager = effectManager_,
                   .hintManager = hintManager_,
                   .storeManager = storeManager_,
                   .world = services_.world}) {
    // The component types are registered here, in the constructor, so they are known before Boot
    // can load a scene. The two builders run later, when the world loads a scene by its name;
    // LoadingScene asks for "Game" with its own literal, which must match kGameSceneName.
    RegisterTemplateComponents(services_.components);
    services_.world.RegisterScene(kLoadingSceneName, [this](engine::Scene& s) { BuildLoadingScene(s); });
    services_.world.RegisterScene(kGameSceneName, [this](engine::Scene& s) { BuildGameScene(s); });
}

// The constructor must have registered the scenes already. The SDK is started before the load
// because the loading scene's component polls it for being initialised, and that is its only
// condition for moving on.
void Game::Boot() {
    OrvikApp::init(services_.sdk, settings_.sdkAppKey);
    services_.world.LoadScene(kLoadingSceneName);
}

// One object is enough here: its component checks the SDK on each Update and starts the load of
// "Game" a single time, guarded by its pending operation.
void Game::BuildLoadingScene(engine::Scene& scene) {
    scene.CreateObject("LoadingScene").AddComponent<LoadingScene>(services_.sdk);
}

// Lays out the camera, the drawing area, the Loader and the trail, in that order. The HUD and
// other screens are not created here: they belong to uiService_, which is initialised during
// start-up.
void Game::BuildGameScene(engine::Scene& scene) {
    scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
    // The drawing area lies behind every screen of the HUD: a press on a HUD element stops there.
    engine::ui::Element area =
        engine::ui::AddCanvas(scene, nullptr, "DrawingAreaCanvas", {.sortOrder = kDrawingAreaSortOrder});
    // The image is invisible but keeps the default receivesTouches = true, so it covers the canvas
    // as a touch area. Its sort order of -1000 puts it beneath screens at 0 and up, leaving it the
    // presses that no HUD element takes. InteractableArea sits on the same object as the image.
    area.AddImage("DrawingArea", engine::ui::Fill(), {.color = engine::ui::kClear})
        .Add<InteractableArea>(dataManager_);
    // The component only carries the reference to appManager_; the managers are initialised when
    // its Start runs, not on this line.
    scene.CreateObject("Loader").AddComponent<Loader>(appManager_);
    // After the Loader: the trail's and the pencil's first-frame steps follow the hub after start-up.
    services_.world.Instantiate(trailTemplate_, scene);
}
