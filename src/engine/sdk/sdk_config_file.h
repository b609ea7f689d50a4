// Reads the stand-in's behaviour from a JSON file (`--sdk FILE`). Every field is optional.
#pragma once

#include <cstddef>
#include <string>

#include "engine/sdk/sdk_standin.h"

namespace engine {

/// The most an SDK file may hold: a hand-written file of a few placements is a few hundred bytes.
inline constexpr size_t kMaxSdkConfigBytes = 1u << 20;  // 1 MiB

/// Fills `config` from the file at `path`. Returns false, with a message naming the file and the problem
/// in `error`, when the file cannot be read, is larger than kMaxSdkConfigBytes or is not a valid stand-in
/// configuration.
bool LoadSdkConfigFile(const std::string& path, SdkStandInConfig& config, std::string& error);
/// The same from JSON text (`origin` names it in messages).
bool ParseSdkConfig(const std::string& text, const std::string& origin, SdkStandInConfig& config,
                    std::string& error);

}  // namespace engine
