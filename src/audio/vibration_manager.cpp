/*
 * Connects the win event to the haptics plugin: Init subscribes Vibro, which checks the setting on
 * each win.
 */
#include "audio/vibration_manager.h"

#include "core/data_manager.h"
#include "core/event_manager.h"

void VibrationManager::Init() {
    haptics = &plugin_;
    eventManager.levelEvents->OnLevelWon.Subscribe<&VibrationManager::Vibro>(*this);
}

void VibrationManager::Vibro() {
    if (dataManager.IsVibroOn() && haptics) haptics->LightImpact();
}
