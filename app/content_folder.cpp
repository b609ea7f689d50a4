/*
 * Finds the folder that holds the game's content and reads from it the settings the game starts
 * with. ResolveContentFolder only picks a path; LoadGameSettings is where an unreadable folder
 * shows up as an error.
 */
#include "content_folder.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/level_sequence_file.h"

namespace fs = std::filesystem;

std::string ResolveContentFolder(const std::string& option, const std::string& argv0) {
    if (!option.empty()) return option;
    const fs::path repository = fs::path(INKLING_SOURCE_DIR) / "content";
    if (fs::is_directory(repository)) return repository.string();
    // The installed layout puts content beside the executable's folder: /usr/bin/inkling leads to
    // /usr/share/inkling/content.
    std::error_code ec;
    const fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
    return (exe.parent_path().parent_path() / "share" / "inkling" / "content").string();
}

bool LoadGameSettings(const std::string& contentFolder, GameSettings& settings, std::string& error) {
    const std::string path = (fs::path(contentFolder) / "config" / "app.json").string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read (is --content the content folder?)";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        const nlohmann::json doc = nlohmann::json::parse(text.str());
        // A missing key and a value that is not a string both throw, and the handler below reports
        // them like a syntax error.
        settings.sdkAppKey = doc.at("sdk_app_key").get<std::string>();
    } catch (const nlohmann::json::exception& e) {
        error = path + ": " + e.what();
        return false;
    }
    std::vector<std::string> keys;
    if (!engine::ReadLevelSequenceFile(contentFolder, keys, error)) return false;
    // Cleared only after the sequence was read, so a failed read keeps the old list.
    settings.builtInSequence.listOfLevels.clear();
    for (auto& key : keys) settings.builtInSequence.listOfLevels.push_back(engine::AssetReference{std::move(key)});
    return true;
}
