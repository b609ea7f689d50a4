// The game's configuration: the authored values shared by several parts (pencil skins, localization
// styles) and the switches of the SDK's remote game configuration. The SDK's record is read at each call;
// none of its values is cached.
#pragma once

#include <vector>

#include "platform/sdk.h"
#include "ui/localization_style_config.h"
#include "ui/pencil_config.h"

class ConfigManager {
public:
    /// Set by the composition root.
    engine::Sdk* sdk = nullptr;

    /// Style of every language without a style of its own.
    LocalizationStyleConfig defaultLocalizationStyleConfig;
    /// The pencil skins; position i holds the skin whose index is i.
    std::vector<PencilConfig> pencilConfigs;

    /// True when the remote configuration's pencil_state is not 0: the pencil sprite and the pencil menu
    /// are in use. Needs an initialised SDK.
    bool IsPencilEnabledRemoteConfig() const;
};
