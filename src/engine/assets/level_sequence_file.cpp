/*
 * Turns a small JSON list of asset keys into the caller's list, all or nothing. The steps build on
 * each other: load the text, parse it, check its outer form, resolve the content root, then check
 * each key against that root. The first failure ends the read with one message that starts with
 * the file's path.
 */
#include "engine/assets/level_sequence_file.h"

#include <nlohmann/json.hpp>

#include "engine/assets/asset_key.h"
#include "engine/core/json_text.h"
#include "engine/core/text_file.h"

namespace engine {

bool ReadLevelSequenceFile(const std::filesystem::path& contentRoot, std::vector<std::string>& keys,
                           std::string& error) {
    const std::string path = (contentRoot / "sequence.json").string();
    std::string text;
    if (const TextFileRead read = ReadTextFile(path, text); !read) {
        error = path + ": " + read.Problem();
        if (read.status != TextFileRead::Status::TooLarge) error += " (is --content the content folder?)";
        return false;
    }
    nlohmann::json doc;
    if (const auto problem = ParseJsonText(text, doc)) {
        error = path + ": " + problem->Text();
        return false;
    }
    // contains() has to come before doc["levels"], which would add a null member to an object that
    // lacks it. The size test refuses any field besides "levels".
    if (!doc.is_object() || doc.size() != 1 || !doc.contains("levels") || !doc["levels"].is_array()) {
        error = path + ": must be {\"levels\": [asset keys in playing order]}";
        return false;
    }
    const nlohmann::json& levels = doc["levels"];
    if (levels.empty()) {
        error = path + ": /levels: the sequence needs at least one level";
        return false;
    }
    // Resolved once, ahead of the loop, because each key is checked against the same root.
    std::filesystem::path root;
    std::string rootReason;
    if (!CanonicalContentRoot(contentRoot, root, rootReason)) {
        error = path + ": " + rootReason;
        return false;
    }
    std::vector<std::string> out;
    for (size_t i = 0; i < levels.size(); ++i) {
        const std::string at = path + ": /levels/" + std::to_string(i);
        if (!levels[i].is_string()) {
            error = at + ": must be an asset key (a text)";
            return false;
        }
        const std::string key = levels[i].get<std::string>();
        std::filesystem::path file;
        std::string reason;
        if (!ResolveAssetKeyIn(root, key, file, reason)) {
            error = OneLine(at + ": '" + key + "': " + reason);
            return false;
        }
        out.push_back(key);
    }
    // The caller's list is touched only here, so a failed read leaves it as it was. A key listed
    // twice is kept twice.
    keys = std::move(out);
    return true;
}

}  // namespace engine
