#include "levels/config_manager.h"

bool ConfigManager::IsPencilEnabledRemoteConfig() const {
    return sdk->GameConfig().pencil_state != 0;
}
