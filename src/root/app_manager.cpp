/*
 * Brings the managers up in one fixed sequence, creates the draw-input and event-system objects,
 * and raises OnGameLoaded last, so that handlers subscribed during any Init hear it.
 */
#include "root/app_manager.h"

#include "audio/sound_manager.h"
#include "audio/vibration_manager.h"
#include "core/data_manager.h"
#include "core/event_manager.h"
#include "gameplay/draw_manager.h"
#include "gameplay/effect_manager.h"
#include "hints/hint_manager.h"
#include "levels/config_manager.h"
#include "levels/level_manager.h"
#include "platform/input.h"
#include "root/ui_service.h"
#include "services/ads_controller.h"
#include "services/analytics_manager.h"
#include "services/connection_manager.h"
#include "ui/store_manager.h"

void AppManager::Init() {
    SetAppSettings();
    configManager.Init();
    eventManager.Init();
    // configManager.Init has to come earlier, because its remote pencil flag is read here as an
    // argument.
    dataManager.Init(configManager.IsPencilEnabledRemoteConfig());
    levelManager.Init();
    uiService.Init();
    soundManager.Init();
    vibrationManager.Init();
    connectionManager.Init();
    adsController.Init();
    analyticsManager.Init();
    effectManager.Init();
    hintManager.Init();
    storeManager.Init();
    // The template must put the DrawManager on the object Instantiate returns; if it were absent,
    // the next line would dereference null.
    _drawManager = world.Instantiate(drawManager).GetComponent<DrawManager>();
    _drawManager->Init();
    world.Instantiate(eventSystem);
    eventManager.OnGameLoaded.Raise();
}

void AppManager::SetAppSettings() {
    world.Time().SetTargetFrameRate(60);
    world.GetInput().SetMultiTouchEnabled(false);
}
