#include "host/content_folder.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/assets/level_sequence_file.h"
#include "engine/core/json_text.h"
#include "engine/core/text_file.h"
#include "engine/net/ipv4_address.h"

namespace fs = std::filesystem;

std::string ResolveContentFolder(const std::string& option, const std::string& argv0) {
    if (!option.empty()) return option;
    const fs::path repository = fs::path(INKLING_SOURCE_DIR) / "content";
    if (fs::is_directory(repository)) return repository.string();
    std::error_code ec;
    const fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
    return (exe.parent_path().parent_path() / "share" / "inkling" / "content").string();
}

bool LoadAppSettings(const std::string& contentFolder, AppSettings& settings, std::string& error) {
    const std::string path = (fs::path(contentFolder) / "config" / "app.json").string();
    std::string text;
    if (const engine::TextFileRead read = engine::ReadTextFile(path, text); !read) {
        error = path + ": " + read.Problem();
        if (read.status != engine::TextFileRead::Status::TooLarge)
            error += " (is --content the content folder?)";
        return false;
    }
    nlohmann::json doc;
    if (const auto problem = engine::ParseJsonText(text, doc)) {
        error = path + ": " + problem->Text();
        return false;
    }
    try {
        settings.game.sdkAppKey = doc.at("sdk_app_key").get<std::string>();
        settings.game.pingAddress = doc.at("ping_address").get<std::string>();
        settings.applicationId = doc.at("application_id").get<std::string>();
    } catch (const nlohmann::json::exception& e) {
        error = path + ": " + e.what();
        return false;
    }
    if (!engine::ParseIpv4(settings.game.pingAddress)) {
        error = path + ": \"ping_address\" must be a dotted IPv4 address such as 127.0.0.1";
        return false;
    }
    std::vector<std::string> keys;
    if (!engine::ReadLevelSequenceFile(contentFolder, keys, error)) return false;
    settings.game.builtInSequence.listOfLevels.clear();
    for (auto& key : keys)
        settings.game.builtInSequence.listOfLevels.push_back(engine::AssetReference{std::move(key)});
    return true;
}
