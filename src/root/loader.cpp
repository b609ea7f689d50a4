/*
 * Hands control from the engine's Start callback to AppManager's start-up sequence.
 */
#include "root/loader.h"

#include "root/app_manager.h"

void Loader::Start() {
    appManager->Init();
}
