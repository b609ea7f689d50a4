// Reads the stand-in's behaviour from a JSON file (`--sdk FILE`). Every field is optional.
#pragma once

#include <string>

#include "engine/sdk/sdk_standin.h"

namespace engine {

/// Fills `config` from the file at `path`. Returns false, with a message naming the file and the problem
/// in `error`, when the file cannot be read or is not a valid stand-in configuration.
bool LoadSdkConfigFile(const std::string& path, SdkStandInConfig& config, std::string& error);
/// The same from JSON text (`origin` names it in messages).
bool ParseSdkConfig(const std::string& text, const std::string& origin, SdkStandInConfig& config,
                    std::string& error);

}  // namespace engine
