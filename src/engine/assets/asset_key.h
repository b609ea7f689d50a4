// Asset keys: relative paths inside the content folder. Outside input (level files, the sequence, the
// command line) names assets by key, so a key must never reach a file outside that folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Whether `key` has the form of an asset key: not empty, relative, '/'-separated names with no "." or ".."
/// name, no empty name, no backslash and no control character. Gives the reason in `reason` otherwise.
bool IsWellFormedAssetKey(std::string_view key, std::string& reason);

/// The file `key` names inside `contentRoot`, canonicalised, in `out`. Fails with a reason when the key is
/// not well formed, the file does not exist, or it lies outside the content folder once symbolic links are
/// followed.
bool ResolveAssetKey(const std::filesystem::path& contentRoot, std::string_view key,
                     std::filesystem::path& out, std::string& reason);

/// `contentRoot` canonicalised, for resolving many keys in it (ResolveAssetKeyIn); fails with a reason.
bool CanonicalContentRoot(const std::filesystem::path& contentRoot, std::filesystem::path& out,
                          std::string& reason);
/// ResolveAssetKey in a content folder already canonicalised (CanonicalContentRoot).
bool ResolveAssetKeyIn(const std::filesystem::path& canonicalRoot, std::string_view key,
                       std::filesystem::path& out, std::string& reason);

}  // namespace engine
