// The built-in level sequence: content/sequence.json lists the asset keys of the levels in playing order.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// Reads `sequence.json` of `contentRoot` into `keys`. Every key must be well formed and name a file of
/// the content folder. Returns false with a message naming the file, the place and the problem.
bool ReadLevelSequenceFile(const std::filesystem::path& contentRoot, std::vector<std::string>& keys,
                           std::string& error);

}  // namespace engine
