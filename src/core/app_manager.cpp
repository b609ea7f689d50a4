/*
 * Applies the app settings, then starts the managers one after another, each Init returning before
 * the next begins.
 */
#include "core/app_manager.h"

#include "core/data_manager.h"
#include "core/event_manager.h"
#include "core/ui_service.h"
#include "levels/config_manager.h"
#include "levels/level_manager.h"
#include "platform/input.h"

void AppManager::Init() {
    SetAppSettings();
    configManager->Init();
    eventManager->Init();
    dataManager->Init();
    levelManager->Init();
    uiService->Init();
    world->Instantiate(*eventSystem);
    // Raised last, so handlers subscribed during the Init calls above receive it.
    eventManager->OnGameLoaded.Raise();
}

void AppManager::SetAppSettings() {
    world->Time().SetTargetFrameRate(60);
    world->GetInput().SetMultiTouchEnabled(false);
}
