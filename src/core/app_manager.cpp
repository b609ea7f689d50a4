#include "core/app_manager.h"

#include "core/data_manager.h"
#include "core/event_manager.h"
#include "core/ui_service.h"
#include "platform/input.h"

void AppManager::Init() {
    SetAppSettings();
    eventManager->Init();
    dataManager->Init();
    uiService->Init();
    world->Instantiate(*eventSystem);
    eventManager->OnGameLoaded.Raise();
}

void AppManager::SetAppSettings() {
    world->Time().SetTargetFrameRate(60);
    world->GetInput().SetMultiTouchEnabled(false);
}
