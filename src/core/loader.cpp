/*
 * Starts the game through appManager, which must be set beforehand.
 */
#include "core/loader.h"

#include "core/app_manager.h"

void Loader::Start() {
    appManager->Init();
}
